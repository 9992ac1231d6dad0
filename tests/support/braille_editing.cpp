#include "support/braille_editing.h"

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_numbering.h"

namespace vellora::test {

BrailleEditing::BrailleEditing(const BraillePage& page, const std::vector<std::string>& lines) : page_(page) {
  Application& app = t_.app;
  app.Form3.Text7.set_text(std::to_string(page.page_length));
  app.Form3.Text8.set_text(std::to_string(page.line_width));
  app.Form3.Check16.set_value(page.numbering ? 1 : 0);
  app.braille_layout.Line_Width = page.line_width;
  app.braille_layout.Music_Indent = page.music_indent;
  app.Form2.show();
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i > 0 ? "\r\n" : "") + lines[i];
  ui::RichTextBox& text1 = app.Form2.Text1;
  text1.set_text(text);
  app.braille_document.set_text(text1.content());
  Braille_Page_Numbering(app.braille_layout_context());
  app.Form2.show_document();
  text1.set_sel_start(0);
  if (text1.on_got_focus) text1.on_got_focus();
}

void BrailleEditing::click_at(int line, int column) {
  ui::RichTextBox& text1 = box();
  text1.set_sel_start(text1.line_index(line - 1) + column - 1);
  if (text1.on_click) text1.on_click();
}

std::vector<std::string> BrailleEditing::lines() const {
  std::vector<std::string> result(1);
  const std::string& text = t_.app.Form2.Text1.text();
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
  const ui::RichTextBox& text1 = t_.app.Form2.Text1;
  return text1.line_from_char(text1.sel_start()) + 1;
}

int BrailleEditing::caret_column() const {
  const ui::RichTextBox& text1 = t_.app.Form2.Text1;
  return text1.sel_start() - text1.line_index(caret_line() - 1) + 1;
}

std::vector<std::string> BrailleEditing::reading() const {
  std::vector<std::string> result;
  const std::vector<std::string> all = lines();
  for (size_t i = 0; i < all.size(); ++i) {
    const bool after_mark = i > 0 && all[i - 1].find(Page_End_Mark) != std::string::npos;
    if (after_mark && page_.numbering && is_page_number_line(all[i], page_.line_width)) continue;
    std::string line = all[i];
    if (const size_t mark = line.find(Page_End_Mark); mark != std::string::npos) line.erase(mark, 1);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) result.push_back(line);
  }
  return result;
}

}  // namespace vellora::test
