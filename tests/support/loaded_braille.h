#pragma once
// A braille music file loaded into the braille window of a test application whose page settings
// may differ from the file's, and the window's pages held to those settings.

#include <cstddef>
#include <string>
#include <vector>

#include "support/braille_page_reading.h"
#include "support/key_script.h"
#include "support/test_app.h"
#include "support/translated_braille_pages.h"

namespace vellora::test {

// The braille window's page settings, in the settings dialog.
struct WindowPages {
  int line_width = 40;
  int page_length = 25;
  bool numbering = true;
  bool print_numbering = false;

  std::string describe() const;
};

// Faults found, each with what was seen.
using Faults = std::vector<std::string>;

// A line with its page-end marks shown as "|" and its CR and LF as "\r" and "\n", in quotes.
std::string shown_line(const std::string& line);

// A test application with the window's page settings, a braille music file loaded into its braille
// window by File > Load > Braille, and the window given the keyboard.
class LoadedBraille {
 public:
  LoadedBraille(const WindowPages& pages, const std::string& text, LineEnds ends);

  Application& app() { return t_.app; }
  const WindowPages& pages() const { return pages_; }
  ui::RichTextBox& box() { return t_.app.braille_window.braille_box; }
  const std::string& text() const { return t_.app.braille_window.braille_box.text(); }
  size_t caret() const { return static_cast<size_t>(t_.app.braille_window.braille_box.sel_start()); }
  BraillePageReading reading() const { return read_braille_pages(text(), pages_.numbering); }
  KeyScript keys{t_.app.braille_window.braille_box};

  void click_at(size_t offset);
  // The line of the text (from 1) the caret stands on.
  int caret_line() const;

  // The pages of the window's text, read as `r`, as the window's settings make them: a page-end mark
  // ending every complete page, its line padded to the width with blanks the window marks as the
  // pagination's own, and, with numbering, one number line a page, right-aligned to the width,
  // numbered as the settings number the pages, and no more lines of music that look like page
  // numbers than `music` has. The window takes the padding off a page's last line once typing takes
  // the line past the width: the caret's line may have none.
  Faults page_faults(const BraillePageReading& r, const std::vector<std::string>& music);

 private:
  TestApp t_;
  WindowPages pages_;
};

}  // namespace vellora::test
