/*
 * Runs the title editor: it formats the caret's line after each key release and turns the finished
 * rich text into braille lines. The settings are read afresh through a port at each key release,
 * opening and translation, so the ports must be bound before then. Text changes reach title_edited
 * through on_change while the window is visible; the alignment and colour commands compare the
 * content before and after instead. OK ends the last paragraph, translates, then hides the window.
 */
#include "windows/dialogs/title_page_window.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "braille/text/title_translation.h"

namespace vellora {

namespace {

// The faces of the two alignment buttons: four lines of text of unequal length, in the middle of
// the face or from its left edge, drawn in twips of a face 360 x 240.
constexpr int32_t kFaceWidth = 360;
constexpr int32_t kFaceHeight = 240;

ui::RecordingCanvas lines_face(ui::Alignment alignment) {
  ui::RecordingCanvas face;
  constexpr double kLengths[] = {300, 200, 270, 150};
  double y = 45;
  for (const double length : kLengths) {
    // A centred line of length 200 runs from (360 - 200) / 2 = 80 to 280; a left-aligned one
    // starts at 30.
    const double left = alignment == ui::Alignment::Centre ? (kFaceWidth - length) / 2 : 30;
    face.line(left, y, left + length, y, ui::Pen{2, ui::kBlack});
    y += 50;
  }
  return face;
}

}  // namespace

TitlePageWindow::TitlePageWindow(TitlePageContext ctx) : ui::Window("Form7"), ctx_(ctx) {
  set_caption("Title Page Editor");
  set_border_style(ui::BorderStyle::FixedSingle);
  set_control_box(false);
  set_geometry({45, 330, 6270, 2955});
  set_font({.name = "MS Sans Serif", .size = 9.75, .bold = true});

  title_box.set_geometry({0, 0, 6255, 2295});
  title_box.set_tooltip("Title Text");
  title_box.on_key_up = [this](int, int) { Format_Title(); };
  title_box.on_change = [this] {
    if (visible()) title_edited();
  };

  ok_button.set_caption("OK");
  ok_button.set_tooltip("Accept Text");
  ok_button.set_geometry({720, 2400, 735, 375});
  ok_button.on_click = [this] { accept(); };

  clear_button.set_caption("Clear");
  clear_button.set_tooltip("Clear Text");
  clear_button.set_geometry({1440, 2400, 735, 375});
  clear_button.on_click = [this] { clear(); };

  centre_button.set_tooltip("Centre Text");
  centre_button.set_face(lines_face(ui::Alignment::Centre), kFaceWidth, kFaceHeight);
  centre_button.set_geometry({2160, 2400, 735, 375});
  centre_button.on_click = [this] { align(ui::Alignment::Centre); };

  justify_left_button.set_tooltip("Justify Left");
  justify_left_button.set_face(lines_face(ui::Alignment::Left), kFaceWidth, kFaceHeight);
  justify_left_button.set_geometry({2880, 2400, 735, 375});
  justify_left_button.on_click = [this] { align(ui::Alignment::Left); };

  no_translation_button.set_caption("No Translation");
  no_translation_button.set_back_colour(0x8080FF);
  no_translation_button.set_tooltip("Leave Selected Text as ASCII Braille Signs");
  no_translation_button.set_geometry({3600, 2400, 1695, 375});
  no_translation_button.on_click = [this] { no_translation(); };

  braille_lines_box.set_multi_line(true);
  braille_lines_box.set_visible(false);
  braille_lines_box.set_geometry({6480, 840, 1215, 735});
}

void TitlePageWindow::refuse(const std::string& refusal) {
  ctx_.dialogs.message_box(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
}

void TitlePageWindow::Format_Title() {
  const BraillePageSizeReading page = read_braille_page_size(read_settings().page);
  // Called before the size check, so the notice receives the result of each reading, good or bad.
  typing_refusal_.show(ctx_.dialogs, page.refusal);
  if (!page.size) return;
  FailureScope scope("Braille_Edit");
  scope.step([&] { format_caret_line(*page.size); });
  ui::report_failures(ctx_.dialogs, scope);
}

void TitlePageWindow::format_caret_line(const BraillePageSize& page) {
  const int page_length = page.Page_Length;
  const int line_width = page.Line_Width;
  ui::RichTextBox& box = title_box;
  const std::string& text = box.text();
  const int caret = box.sel_start();

  const int line = box.line_from_char(caret) + 1;
  show_status(TitleStatus::Line, line);

  // The search starts two characters back because a CR LF that ends at the caret begins there. In
  // "ab", CR LF, "cd" with the caret at 5, the pair is found at 2 and the line starts at 4. With
  // no pair before the caret, the line starts at 0.
  int start = 0;
  if (caret >= 2) {
    const size_t crlf = text.rfind("\r\n", static_cast<size_t>(caret - 2));
    if (crlf != std::string::npos) start = static_cast<int>(crlf) + 2;
  }
  // A form feed ends the line as a CR does; without either, it runs to the end of the text.
  const size_t line_end = text.find_first_of("\r\f", static_cast<size_t>(caret));
  const int end = std::max(
      line_end == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(line_end), start);

  box.set_sel_start(start);
  box.set_sel_length(end - start);
  box.set_sel_underline(line % page_length == 0);
  box.set_sel_start(caret);

  show_status(TitleStatus::Page, int_floor_i32(checked_div(line - 1, page_length)) + 1);
  show_status(TitleStatus::Position, caret - start + 1);

  if (end - start <= line_width) return;
  // Break after the rightmost blank among the line's first line_width + 1 characters, so the
  // blank ends the upper line; without one, after line_width characters.
  int insert_at = start + line_width;
  // Reading at offset line_width stays inside the text, because the line is known to be longer
  // than that. With a width of 40 and a blank at offset 40, the break goes in at 41: 40 characters
  // and the blank stay above.
  for (int k = line_width; k >= 0; --k)
    if (text[static_cast<size_t>(start + k)] == ' ') {
      insert_at = start + k + 1;
      break;
    }
  box.set_sel_start(insert_at);
  box.set_sel_text("\r\n");
  // A caret at or after the break moves by the two characters inserted, so it stays beside the
  // same character: with a break at 41, a caret at 42 goes to 44.
  box.set_sel_start(caret < insert_at ? caret : caret + 2);
}

void TitlePageWindow::Justify_Title() {
  ui::RichTextBox& box = title_box;
  const literary::Text collected = collect_title_text(box.content());
  box.set_sel_start(static_cast<int>(box.text().size()));
  // Returning before the settings are read means an empty title never brings up a refusal.
  if (collected.empty()) return;
  const TitleSettings settings = read_settings();
  // Only the line width is asked for, so an unusable page length does not stop the translation.
  const PageSizeReading width = read_page_size(settings.page, PageSize::Line_Width);
  if (!width.value) {
    refuse(width.refusal);
    return;
  }
  const std::string braille = translate_title_text(collected, settings.literary);
  braille_lines_box.set_text(form_title_lines(braille, box.content().alignments, *width.value));
}

void TitlePageWindow::show_for_braille_page() {
  const BraillePageSizeReading page = read_braille_page_size(read_settings().page);
  if (!page.size) {
    refuse(page.refusal);
    return;
  }
  // The floors are those of 25 lines: 25 * 277 = 6925, plus 750 for the button row. A page of 40
  // cells by 28 lines gives a width of 6400, a box 7756 high and a window 8506 high.
  const int32_t width = page.size->Line_Width * 155 + 200;
  const int32_t page_height = page.size->Page_Length * 277;
  const int32_t box_height = std::max(page_height, 6925);
  const int32_t window_height = std::max(page_height + 750, 7675);
  ui::Geometry box = title_box.geometry();
  box.width = width;
  box.height = box_height;
  title_box.set_geometry(box);
  ui::Geometry window = geometry();
  window.width = width;
  window.height = window_height;
  // A little room between the last field and the editor's border.
  constexpr int32_t kClearOfStatus = 120;
  // Moves the window only to the right; one already clear of the fields keeps its place.
  window.left = std::max(window.left, status_fields_right() + kClearOfStatus);
  set_geometry(window);
  for (ui::CommandButton* button :
       {&ok_button, &clear_button, &centre_button, &justify_left_button, &no_translation_button}) {
    ui::Geometry place = button->geometry();
    // The same 750 as in window_height, so the buttons start where the text box ends; change the
    // two together.
    place.top = window_height - 750;
    button->set_geometry(place);
  }
  show();
  // The keyboard goes into the text at every opening, as at the first: the button that closed the
  // editor last (OK) would take the letters typed next, and Return would close it.
  title_box.set_focus();
}

void TitlePageWindow::accept() {
  // The last paragraph is ended as every other one, so that the title the score file keeps holds
  // whole paragraphs, as the braille title does.
  ui::RichTextBox& box = title_box;
  if (!box.text().empty() && box.text().back() != '\n') {
    box.set_sel_start(static_cast<int>(box.text().size()));
    box.set_sel_text("\r\n");
  }
  // Runs after the closing CR LF is in, so the translation sees it. The window hides even if the
  // width was refused, and braille_lines_box then keeps its former lines.
  Justify_Title();
  hide();
}

void TitlePageWindow::clear() {
  title_box.set_text("");
  // Emptied here because Justify_Title leaves this box alone for an empty title, and the old
  // braille would remain.
  braille_lines_box.set_text("");
  title_box.set_focus();
}

void TitlePageWindow::align(ui::Alignment alignment) {
  const ui::RichText before = title_box.content();
  title_box.set_sel_alignment(alignment);
  // Centring a paragraph that is already centred changes nothing and so is not reported as an
  // edit.
  if (title_box.content() != before) title_edited();
  title_box.set_focus();
}

void TitlePageWindow::no_translation() {
  ui::RichTextBox& box = title_box;
  const ui::RichText before = box.content();
  // No value means mixed colours. For plain black or red the xor swaps the two, so a second press
  // on the same selection undoes the first; a mixed selection turns red, and a second press makes
  // it all black. Another colour keeps its own bits and gains those of red.
  const std::optional<ui::Colour> colour = box.sel_colour();
  // A selection of mixed colours is left as typed as a whole.
  if (!colour)
    box.set_sel_colour(ui::kRed);
  else if (*colour == ui::kBlack || *colour == ui::kRed)
    box.set_sel_colour(*colour ^ ui::kRed);
  else
    box.set_sel_colour(*colour | ui::kRed);
  if (box.content() != before) title_edited();
  box.set_focus();
}

}  // namespace vellora
