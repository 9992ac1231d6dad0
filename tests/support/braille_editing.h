#pragma once
// A braille document built in code in the braille window of a test application, with the page
// settings given, paginated as the layout leaves it, and keys played on it.

#include <string>
#include <vector>

#include "support/key_script.h"
#include "support/test_app.h"

namespace vellora::test {

struct BraillePage {
  int page_length = 4;
  int line_width = 10;
  bool numbering = true;
  int music_indent = 2;
};

class BrailleEditing {
 public:
  BrailleEditing(const BraillePage& page, const std::vector<std::string>& lines);

  Application& app() { return t_.app; }
  BrailleWindow& window() { return t_.app.braille_window; }
  ui::RichTextBox& box() { return t_.app.braille_window.braille_box; }
  KeyScript keys{t_.app.braille_window.braille_box};

  // Puts the caret at a column (from 1) of a document line (from 1) and clicks there.
  void click_at(int line, int column);
  // The document's lines, without their line ends.
  std::vector<std::string> lines() const;
  // The caret's line and column, from 1.
  int caret_line() const;
  int caret_column() const;
  // The lines of music that are not empty (support/braille_page_reading.h): what a reader reads,
  // whatever the pagination.
  std::vector<std::string> reading() const;

 private:
  TestApp t_;
  BraillePage page_;
};

}  // namespace vellora::test
