#include "windows/braille/braille_window.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_breaks.h"
#include "score/braille_page_sizes.h"
#include "score/registers.h"
#include "ui/picture_box.h"

namespace vellora {

namespace {

// A copy of entries with an eighth more room: a copy made to its size would be made again, entry
// by entry, by the first stretch that lengthens it.
template <typename Entries>
Entries with_room(const Entries& entries) {
  Entries copy;
  copy.reserve(entries.size() + entries.size() / 8);
  copy.assign(entries.begin(), entries.end());
  return copy;
}

// A copy of a document that the next edits will change stretch by stretch, with room for them to
// grow it.
ui::RichText with_room_to_grow(const ui::RichText& content) {
  return ui::RichText{with_room(content.text), with_room(content.formats), with_room(content.alignments)};
}

}  // namespace

BrailleWindow::BrailleWindow(BrailleWindowContext ctx)
    : ui::Window("Form2", ui::WindowRole::MdiChild), ctx_(std::move(ctx)) {
  set_caption("Braille - Untitled");
  set_geometry({0, 6000, 9000, 3000});
  set_back_colour(ui::kWhite);
  // On loading, the document is shown in the braille font.
  on_load = [this] { braille_box.set_font({"norva braille", 17}); };
  // The document fills the window.
  on_resize = [this] { braille_box.set_geometry({0, 0, inner_width(), inner_height()}); };
  // Every change of the document is a change not yet in any braille music file.
  braille_box.on_change = [this] { ctx_.reg.Braille_Changed = true; };
  // Cut, Copy and Delete act on the selection: they are offered exactly while there is one.
  braille_box.on_sel_change = [this] { offer_selection_commands(); };
  braille_box.on_got_focus = [this] { braille_box_got_focus(); };
  on_activate = [this] { came_in_front(); };
  braille_box.on_click = [this] { braille_box_click(); };
  braille_box.on_key_down = [this](int& key_code, int& shift) { braille_box_key_down(key_code, shift); };
  braille_box.on_key_press = [this](int& key_ascii) { braille_box_key_press(key_ascii); };
  braille_box.on_key_up = [this](int key_code, int shift) { braille_box_key_up(key_code, shift); };
  braille_box.on_paste = [this](const std::string& pasted) { paste_braille(pasted); };
}

void BrailleWindow::keep_as_made() {
  // The braille kept before differs from the text only by the stretch the last change replaced:
  // that stretch alone is taken.
  const std::optional<ui::StretchChange>& stretch = braille_box.last_stretch();
  if (made_revision_ && *made_revision_ + 1 == braille_box.content_revision() && stretch)
    made_.replace(stretch->from, stretch->removed, braille_box.text(), stretch->from, stretch->inserted);
  else if (!made_revision_ || *made_revision_ != braille_box.content_revision())
    made_ = braille_box.text();
  made_revision_ = braille_box.content_revision();
}

void BrailleWindow::clear_document() {
  ctx_.document = BrailleDocument{};
  shown_ = {};
  braille_box.set_text({});
  set_caption("Braille - Untitled");
  keep_as_made();
  // The caret stands at the start of the empty text; the status area, while it shows the braille
  // window's place, no longer tells the place it had in the braille that went.
  status_ = {1, 1, 1};
  if (ctx_.reg.Active_Editor == kBrailleEditor) show_status();
}

bool BrailleWindow::holds_unsaved_edits() const {
  return ctx_.reg.Braille_Changed && braille_box.text() != made_;
}

void BrailleWindow::offer_selection_commands() {
  const bool selected = braille_box.sel_length() > 0;
  for (const char* item : {"Cut", "Copy", "Del_Sel"})
    if (ui::MenuItem* menu_item = ctx_.frame.find_menu(item)) menu_item->set_enabled(selected);
}

void BrailleWindow::braille_box_got_focus() {
  ctx_.reg.Active_Editor = kBrailleEditor;
  // Keys released while the focus was elsewhere never came here: no chord goes on from before, and
  // no key pressed here before counts as held. Its release may have gone elsewhere (the Tab that
  // took the focus away); a release of that key coming now is of a press made elsewhere (Shift+Tab
  // pressed in the control before, its Tab released here), which runs no key-up rule.
  end_chord();
  held_keys_.clear();
  // The Edit menu now acts on the braille: the notation window left its own selection's state.
  offer_selection_commands();
  show_caret_place();
}

void BrailleWindow::came_in_front() {
  // Before either editor has had the keyboard neither is named.
  if (ctx_.reg.Active_Editor == kNotationEditor) {
    ctx_.reg.Active_Editor = kBrailleEditor;
    offer_selection_commands();
  }
  show_caret_place();
}

void BrailleWindow::show_caret_place() {
  ctx_.frame.show_status_captions("Page:", "Line:", "Position:");
  page_length();
  // The values beside the captions are the other window's until now: they show the caret's place.
  const int32_t line = caret_line();
  const PagePlace place = page_place(line);
  status_ = {place.page, place.line, braille_box.sel_start() - caret_line_start() + 1};
  show_status();
}

void BrailleWindow::braille_box_click() {
  keep_caret_out_of_page_end(0);
  const PagePlace place = page_place(caret_line());
  LinkNtoB();
  status_.page = place.page;
  status_.line = place.line;
  status_.position = braille_box.sel_start() - caret_line_start() + 1;
  show_status();
}

void BrailleWindow::page_length() {
  if (const auto value = read_page_size(ctx_.page_fields, PageSize::Page_Length).value) page_length_ = *value;
  ctx_.braille_layout.Page_Length = page_length_;
}

std::string BrailleWindow::read_page_settings() {
  const BraillePageSizeReading reading = read_braille_page_size(ctx_.page_fields);
  if (!reading.size) return reading.refusal;
  page_length_ = reading.size->Page_Length;
  ctx_.braille_layout.Page_Length = page_length_;
  ctx_.braille_layout.Line_Width = reading.size->Line_Width;
  return {};
}

PaginationSettings BrailleWindow::paging() const {
  const BraillePageSizeReading reading = read_braille_page_size(ctx_.page_fields);
  return pagination_settings(ctx_.page_fields, reading.size ? reading.size->Page_Length : page_length_,
                             reading.size ? reading.size->Line_Width : ctx_.braille_layout.Line_Width);
}

BrailleWindow::PagePlace BrailleWindow::page_place(int32_t line) const {
  const std::string& text = braille_box.content().text;
  int32_t page = 1, page_start = 1, at = 1;
  for (size_t i = 0; i + 1 < text.size() && at < line; ++i) {
    if (text[i] != '\r' || text[i + 1] != '\n') continue;
    ++at;
    if (i > 0 && text[i - 1] == Page_End_Mark) {
      ++page;
      page_start = at;
    }
  }
  const int32_t past = std::max<int32_t>(0, line - page_start);
  const int32_t length = std::max<int32_t>(1, page_length_);
  return {page + past / length, past % length + 1};
}

bool BrailleWindow::is_number_line(int32_t line) const {
  const int start = braille_box.line_index(line - 1);
  return start >= 0 && is_number_line_at(braille_box.content(), static_cast<size_t>(start), paging());
}

int32_t BrailleWindow::caret_line() const { return braille_box.line_from_char(braille_box.sel_start()) + 1; }

int32_t BrailleWindow::caret_line_start() const {
  const std::string& text = braille_box.text();
  const auto caret = static_cast<size_t>(braille_box.sel_start());
  if (caret == 0) return 0;
  const size_t cr = text.rfind('\r', caret - 1);
  return cr == std::string::npos ? 0 : static_cast<int32_t>(cr) + 2;
}

void BrailleWindow::show_status() {
  ctx_.frame.show_status_values(std::to_string(status_.page), std::to_string(status_.line),
                                std::to_string(status_.position));
}

void BrailleWindow::show_document() {
  const BrailleDocument& document = ctx_.document;
  // A document that puts back the text the box holds (the pages made again where nothing changed
  // them, as when Up or Down leaves a page's last line) changes no braille: the box takes it, and
  // the changed mark stays as it was.
  const bool same_braille = document.text().text == braille_box.text();
  const bool changed_before = ctx_.reg.Braille_Changed;
  const std::optional<ui::StretchChange>& stretch = document.last_stretch();
  if (stretch && shown_.known && shown_.document + 1 == document.revision() &&
      shown_.box == braille_box.content_revision())
    braille_box.set_content_stretch(document.text(), *stretch);
  else if (document.pages().valid)
    braille_box.set_content(with_room_to_grow(document.text()));
  else
    braille_box.set_content(document.text());
  shown_ = {true, document.revision(), braille_box.content_revision()};
  if (same_braille) ctx_.reg.Braille_Changed = changed_before;
}

void BrailleWindow::show_text(const std::string& text) {
  if (text != braille_box.text()) {
    ui::RichText content = ui::plain_rich_text(text);
    mark_pagination(content, paging());
    braille_box.set_content(std::move(content));
  }
  // A file read in shows from its start, not where the caret stood in the braille before it.
  braille_box.set_sel_start(0);
}

void BrailleWindow::repaginate() {
  // The pages are made at the line width and page length in force, which the layout may not have
  // read since they were changed: without them the text stays as it is.
  if (!read_page_settings().empty()) return;
  ctx_.document.set_text(braille_box.content());
  ctx_.Braille_Page_Numbering();
  show_document();
  // The box shows the caret where it is put, and with it the few lines below the caret line, so
  // that the transcriber sees the text that follows.
  const int32_t caret = ctx_.document.Brl_Caret;
  braille_box.set_sel_start(caret);
  const int64_t ahead = int64_t{caret} + 6 * int64_t{ctx_.braille_layout.Line_Width};
  braille_box.show_position(
      static_cast<int>(std::clamp<int64_t>(ahead, 0, static_cast<int64_t>(braille_box.text().size()))));
}

void BrailleWindow::caret_to_line(int32_t line, int32_t column) {
  const int start = braille_box.line_index(line - 1);
  if (start < 0) {
    braille_box.set_sel_start(static_cast<int>(braille_box.text().size()));
    braille_box.set_sel_text("\r\n");
    return;
  }
  const std::string& text = braille_box.text();
  size_t end = text.find("\r\n", static_cast<size_t>(start));
  if (end == std::string::npos) end = text.size();
  if (const std::optional<PageBreak> page_end =
          page_break_after_line(braille_box.content(), static_cast<size_t>(start), paging()))
    end = page_end->fill_from;
  braille_box.set_sel_start(std::min(start + column - 1, static_cast<int>(end)));
}

void BrailleWindow::keep_caret_out_of_page_end(int key_code) {
  if (braille_box.sel_length() > 0) return;
  const std::string& text = braille_box.text();
  const auto caret = static_cast<size_t>(braille_box.sel_start());
  const std::optional<PageBreak> here =
      page_break_after_line(braille_box.content(), static_cast<size_t>(caret_line_start()), paging());
  if (!here || caret <= here->fill_from || caret > here->mark + 1) return;
  constexpr int kRight = 39;
  const size_t next_line = here->mark + 1 + kLineEnd.size();
  if (key_code == kRight && next_line <= text.size())
    braille_box.set_sel_start(static_cast<int>(next_line));
  else
    braille_box.set_sel_start(static_cast<int>(here->fill_from));
}

}  // namespace vellora
