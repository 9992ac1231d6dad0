// The key rules of the braille window: what a key may do to the document before it acts (key-down)
// and what is put right after it (key-up), so that typing never damages the page layout.

#include <algorithm>
#include <iterator>
#include <string>

#include "base/failure_scope.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/page_breaks.h"
#include "ui/picture_box.h"
#include "windows/braille/braille_window.h"

namespace vellora {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrl = 17;
constexpr int kAlt = 18;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kDelete = 46;
constexpr int kFirstFunctionKey = 112;
constexpr int kLastFunctionKey = 135;

bool is_cursor_key(int key_code) { return key_code >= 33 && key_code <= 40; }

// Ctrl or Alt, or a key held with any modifier but Shift: a command or another character, never
// braille.
bool is_command_key(int key_code, int shift) {
  return (shift & ~ui::kShiftKey) != 0 || key_code == kCtrl || key_code == kAlt;
}

// A key that may type, delete or break the line, so that what it does replaces the selection: any
// but the cursor keys, the commands, the function keys and the keys that only switch or leave (Tab,
// Shift, Pause, Caps Lock, Escape, Insert, Num Lock, Scroll Lock).
bool edits_text(int key_code, int shift) {
  constexpr int kSwitches[] = {kTab, 16, 19, 20, 27, 45, 144, 145};
  return !is_cursor_key(key_code) && !is_command_key(key_code, shift) &&
         std::find(std::begin(kSwitches), std::end(kSwitches), key_code) == std::end(kSwitches) &&
         (key_code < kFirstFunctionKey || key_code > kLastFunctionKey);
}

}  // namespace

void BrailleWindow::braille_box_key_down(int& key_code, int& shift) {
  // A held key repeats its key-down and is released once.
  held_keys_.insert(key_code);
  FailureScope scope("Text1_KeyDown");
  scope.step([&] { key_down_rules(key_code, shift); });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::key_down_rules(int& key_code, int shift) {
  // A chord's further key retypes the character its first key typed: the pages that first key's
  // edit called for are still to be made at the chord's release.
  if (!df) DelChar.clear();
  key_shift = shift;
  // A page-number line is the layout's: only the cursor keys pass on it.
  const bool locked = is_number_line(caret_line()) && !is_cursor_key(key_code);
  if (locked) key_code = 0;
  if (shift == ui::kCtrlKey && key_code == 'E') {
    key_code = 0;
    ctx_.frame.emboss();
    return;
  }
  if (shift == ui::kCtrlKey && key_code == 'V') {
    paste_plain_text();
    key_code = 0;
    return;
  }
  const bool crosses_lines = !locked && edits_text(key_code, shift) && prepare_edit(key_code);
  if (locked) return;
  const std::string& text = braille_box.text();
  const auto caret = static_cast<size_t>(braille_box.sel_start());
  if (key_code == kBackspace && caret > 0) DelChar = std::string(1, text[caret - 1]);
  kc = static_cast<int16_t>(key_code);
  if (key_code == kDelete) {
    DelChar = caret < text.size() ? std::string(1, text[caret]) : std::string();
    kc = kBackspace;
    DelPressed = 1;
  }
  // An edit that takes a line end or a page-end mark makes the pages again at its release.
  if (crosses_lines) DelChar.assign(1, '\r');
  // A further chord key takes back the character the chord has typed so far; Tab, which leaves
  // the box, is no chord key, nor is a command key.
  if (df && !text.empty() && key_code != kTab && !is_command_key(key_code, shift) &&
      brl.find(static_cast<char>(key_code)) == std::string::npos) {
    key_code = kBackspace;
    df = false;
  }
  // Up or Down from a page's last line: the pages are made again first, and the caret stays on
  // the line it is on. A selection being drawn across the page's end is left as it is.
  if ((key_code == kUp || key_code == kDown) && braille_box.sel_length() == 0 &&
      page_break_after_line(braille_box.content(), static_cast<size_t>(caret_line_start()), paging())) {
    ctx_.document.Brl_Caret = braille_box.sel_start();
    repaginate();
  }
}

bool BrailleWindow::prepare_edit(int& key_code) {
  const auto start = static_cast<size_t>(braille_box.sel_start());
  const size_t end = start + static_cast<size_t>(braille_box.sel_length());
  if (end > start) {
    // The selection is replaced whole, but never leaves a piece of a number line among the music,
    // nor a page-end mark's fill before what is typed.
    const auto [from, to] = selection_to_edit(start, end);
    if (from != start || to != end) {
      braille_box.set_sel_start(static_cast<int>(from));
      braille_box.set_sel_length(static_cast<int>(to - from));
    }
    // A selection of nothing but a page's fill, its mark and the number line after it leaves the caret
    // before the fill, where the key acts as it does there: Delete joins the next page's text, and
    // never takes the mark alone.
    if (to > from) {
      const std::string_view taken = std::string_view(braille_box.text()).substr(from, to - from);
      return taken.find('\r') != std::string_view::npos ||
             taken.find(Page_End_Mark) != std::string_view::npos;
    }
  }
  const std::optional<PageBreak> here =
      page_break_after_line(braille_box.content(), static_cast<size_t>(caret_line_start()), paging());
  // What is typed on a page's last line goes before its fill and its mark.
  if (here && start > here->mark) braille_box.set_sel_start(static_cast<int>(here->fill_from));
  const auto caret = static_cast<size_t>(braille_box.sel_start());
  // Delete at the end of a page's last line, and Backspace at the start of the next page's first
  // line of text, join the two lines as at any other line end: the page's fill, its mark and the
  // number line between them go, and the pages are made again.
  std::optional<PageBreak> joined;
  if (key_code == kDelete && here && caret >= here->fill_from && caret <= here->mark) joined = here;
  if (key_code == kBackspace) joined = page_break_before_line(braille_box.content(), caret, paging());
  // What is typed on a page without its number line makes the pages again, which give it one.
  if (!joined) return opens_page_without_number();
  if (!joined->text_follows) {
    key_code = 0;
    return false;
  }
  const size_t from = key_code == kDelete ? caret : joined->fill_from;
  braille_box.set_sel_start(static_cast<int>(from));
  braille_box.set_sel_length(static_cast<int>(joined->text_from - from));
  return true;
}

bool BrailleWindow::opens_page_without_number() const {
  const int32_t line = caret_line();
  if (!paging().Braille_Page_Numbering || line < 2) return false;
  const int before = braille_box.line_index(line - 2);
  return before >= 0 && page_break_after_line(braille_box.content(), static_cast<size_t>(before), paging());
}

std::pair<size_t, size_t> BrailleWindow::selection_to_edit(size_t from, size_t to) const {
  const std::string& text = braille_box.text();
  // A selection that ends on a number line takes the rest of it.
  const int to_line = braille_box.line_from_char(static_cast<int>(to));
  const bool to_number_line = is_number_line(to_line + 1);
  if (to_number_line) {
    const size_t end = text.find(kLineEnd, to);
    to = end == std::string::npos ? text.size() : end;
  }
  // An end inside a page's fill or after its mark stands where the fill begins.
  const auto out_of_fill = [&](size_t at) {
    const int line = braille_box.line_from_char(static_cast<int>(at));
    const int line_start = braille_box.line_index(line);
    const std::optional<PageBreak> page_end =
        line_start < 0
            ? std::nullopt
            : page_break_after_line(braille_box.content(), static_cast<size_t>(line_start), paging());
    return page_end && at > page_end->fill_from && at <= page_end->mark + 1 ? page_end->fill_from : at;
  };
  const size_t start = out_of_fill(from);
  // From the end of a page's text into the number line after it, nothing of the music is selected.
  if (to_number_line &&
      start == out_of_fill(static_cast<size_t>(braille_box.line_index(to_line)) - kLineEnd.size()))
    return {start, start};
  return {start, std::max(start, out_of_fill(to))};
}

void BrailleWindow::braille_box_key_up(int key_code, int) {
  // A key pressed elsewhere: nothing typed here is to be put right, and no chord key is let go.
  if (held_keys_.erase(key_code) == 0) return;
  FailureScope scope("Text1.KeyUp");
  scope.step([&] {
    const int caret = braille_box.sel_start();
    if (caret > 0 && braille_box.text()[static_cast<size_t>(caret) - 1] == '\f')
      braille_box.set_sel_start(caret - 1);
  });
  scope.step([&] { LinkNtoB(); });
  scope.step([&] { key_up_rules(key_code); });
  scope.step([&] {
    if (is_cursor_key(key_code)) keep_caret_out_of_page_end(key_code);
  });
  scope.step([&] {
    if (end_chord_key(key_code)) Braille_Edit();
  });
  ui::report_failures(ctx_.dialogs, scope);
}

void BrailleWindow::key_up_rules(int key_code) {
  const bool line_key = key_code == kEnter || key_code == kBackspace || key_code == kDelete ||
                        key_code == kDown || key_code == kUp;
  int32_t line = caret_line();
  if (line_key || DelChar == "\r") {
    ctx_.document.Brl_Caret = braille_box.sel_start();
    if (key_code == kEnter || DelChar == "\r" || DelChar == "\n") {
      repaginate();
      line = caret_line();
      if (is_number_line(line) && key_code == kEnter) caret_to_line(line + 1, 1);
    }
  }
  DelChar.clear();
  // Up or Down onto a page-number line goes on past it, to the same column.
  if (is_number_line(line) && (key_code == kDown || key_code == kUp) && braille_box.sel_length() == 0) {
    const int32_t column = braille_box.sel_start() - caret_line_start() + 1;
    caret_to_line(key_code == kDown ? line + 1 : line - 1, column);
  }
}

}  // namespace vellora
