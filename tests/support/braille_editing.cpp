/*
 * Drives the application's braille window as a user editing a page would, and reads the result
 * back. The constructor sets up the page and loads the lines; click_at then moves the caret, and
 * the other methods report text and caret from the same box, so they show its current state.
 */
#include "support/braille_editing.h"

#include "braille/layout/page_numbering.h"
#include "support/braille_page_reading.h"

namespace vellora::test {

BrailleEditing::BrailleEditing(const BraillePage& page, const std::vector<std::string>& lines) : page_(page) {
  Application& app = t_.app;
  app.settings_dialog.page_length_box.set_text(std::to_string(page.page_length));
  app.settings_dialog.line_width_box.set_text(std::to_string(page.line_width));
  app.settings_dialog.braille_page_numbering_check.set_value(page.numbering ? 1 : 0);
  app.braille_layout.Line_Width = page.line_width;
  app.braille_layout.Music_Indent = page.music_indent;
  app.braille_window.show();
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  ui::RichTextBox& braille_box = app.braille_window.braille_box;
  braille_box.set_text(text);
  // The document takes its text from the box before the numbering runs on it, and the window shows
  // it again only afterwards.
  app.braille_document.set_text(braille_box.content());
  Braille_Page_Numbering(app.braille_layout_context());
  app.braille_window.show_document();
  braille_box.set_sel_start(0);
  if (braille_box.on_got_focus) braille_box.on_got_focus();
}

void BrailleEditing::click_at(int line, int column) {
  ui::RichTextBox& braille_box = box();
  braille_box.set_sel_start(braille_box.line_index(line - 1) + column - 1);
  if (braille_box.on_click) braille_box.on_click();
}

// Starts with one line, so empty text gives one empty line and a final line end adds another;
// page-end marks stay in the text.
std::vector<std::string> BrailleEditing::lines() const {
  std::vector<std::string> result(1);
  const std::string& text = t_.app.braille_window.braille_box.text();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      result.emplace_back();
      ++i;
    } else {
      result.back() += text[i];
    }
  }
  return result;
}

int BrailleEditing::caret_line() const {
  const ui::RichTextBox& braille_box = t_.app.braille_window.braille_box;
  return braille_box.line_from_char(braille_box.sel_start()) + 1;
}

// The inverse of click_at's sum, so a caret at the start of a line is in column 1.
int BrailleEditing::caret_column() const {
  const ui::RichTextBox& braille_box = t_.app.braille_window.braille_box;
  return braille_box.sel_start() - braille_box.line_index(caret_line() - 1) + 1;
}

std::vector<std::string> BrailleEditing::reading() const {
  std::vector<std::string> result;
  // Empty lines are dropped, so blank lines do not affect a comparison of the music.
  for (const std::string& line :
       read_braille_pages(t_.app.braille_window.braille_box.text(), page_.numbering).music_cells())
    if (!line.empty()) result.push_back(line);
  return result;
}

}  // namespace vellora::test
