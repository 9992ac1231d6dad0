/*
 * Builds a loaded braille window the way a user would, then compares its pages with the window's
 * settings. The constructor fills the settings boxes first, so that the load works under them,
 * writes the text to a file, queues that file as the dialog's answer and clicks the menu entry.
 * page_faults() takes a reading of the text and recomputes from line width and page length where
 * marks, padding and number lines belong. It also looks at the live box for character formats and
 * the caret, so the reading must be of the text as it stands now.
 */
#include "support/loaded_braille.h"

#include <algorithm>

#include "braille/layout/document_build.h"

namespace vellora::test {

std::string WindowPages::describe() const {
  return "window width " + std::to_string(line_width) + ", page length " + std::to_string(page_length) +
         ", page numbering " + (numbering ? "on" : "off") +
         (print_numbering ? ", print page numbering on" : "");
}

std::string shown_line(const std::string& line) {
  std::string shown = "\"";
  for (const char c : line)
    shown += c == '\x01' ? "|" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return shown + "\"";
}

LoadedBraille::LoadedBraille(const WindowPages& pages, const std::string& text, LineEnds ends)
    : pages_(pages) {
  Application& app = t_.app;
  SettingsDialog& form = app.settings_dialog;
  form.line_width_box.set_text(std::to_string(pages.line_width));
  form.page_length_box.set_text(std::to_string(pages.page_length));
  form.braille_page_numbering_check.set_value(pages.numbering ? 1 : 0);
  form.print_page_numbering_check.set_value(pages.print_numbering ? 1 : 0);
  const std::filesystem::path file = t_.folder / "pages.brm";
  write_braille_file(file, text, ends);
  t_.dialogs.answer_file(file.string());
  app.main_frame.find_menu("Load_Braille")->click();
  box().set_focus();
}

void LoadedBraille::click_at(size_t offset) {
  box().set_sel_start(static_cast<int>(offset));
  if (box().on_click) box().on_click();
}

// Counts line feeds before the caret, so a caret just after one is already on the next line:
// offset 4 in "ab\r\ncd" gives 2.
int LoadedBraille::caret_line() const {
  return 1 + static_cast<int>(std::count(text().begin(), text().begin() + static_cast<long>(caret()), '\n'));
}

Faults LoadedBraille::page_faults(const BraillePageReading& r, const std::vector<std::string>& music) {
  Faults faults;
  const auto fault = [&](const std::string& what) {
    // Four faults are kept and later ones dropped; one shifted page could otherwise fault many
    // after it.
    if (faults.size() < 4) faults.push_back("pages: " + what);
  };
  if (r.stray_mark) fault("a page-end mark stands inside a line");
  if (r.line_end_not_crlf) fault("a line ends otherwise than with CR LF");
  const int width = pages_.line_width;
  const int length = pages_.page_length;
  const auto lines = static_cast<int>(r.lines.size());
  const LayoutSettings settings = read_layout_settings(t_.app.braille_layout_context());
  std::vector<int> marked = r.marked_lines;
  // A text that ends with a complete page may end it with a mark or without.
  if (lines % length == 0 && !marked.empty() && marked.back() == lines) marked.pop_back();
  std::vector<int> page_ends;
  // The last page is left out even when complete: 60 lines of 25 give 25 and 50, and 50 lines give
  // just 25, which agrees with the mark taken off above.
  for (int end = length; end < lines; end += length) page_ends.push_back(end);
  if (marked != page_ends) {
    std::string shown;
    for (const int line : r.marked_lines) shown += " " + std::to_string(line);
    fault("the page-end marks stand on lines" + shown + ", pages of " + std::to_string(length) +
          " lines end at " + std::to_string(length) + ", " + std::to_string(2 * length) + "...");
  }
  // A page's last line is padded with blanks to the width: those the window marks as the
  // pagination's own, not the blanks typed at the end of its text.
  const std::vector<ui::CharFormat>& formats = box().content().formats;
  for (const BraillePageReading::MusicLine& music_line : r.music) {
    const std::string& line = r.lines[static_cast<size_t>(music_line.line) - 1];
    if (line.empty() || line.back() != '\x01') continue;
    size_t padding = 0;
    for (size_t at = music_line.from; at + 1 < music_line.from + line.size(); ++at)
      padding += at < formats.size() && formats[at].paging ? 1 : 0;
    const size_t cells = line.size() - 1 - padding;
    // A line of 30 typed cells at width 40 needs 10 blanks; one already at or past the width needs
    // none, and the test keeps the unsigned difference from wrapping.
    const size_t fill = cells < static_cast<size_t>(width) ? static_cast<size_t>(width) - cells : 0;
    if (padding != fill && (music_line.line != caret_line() || padding != 0))
      fault("line " + std::to_string(music_line.line) + " is padded with " + std::to_string(padding) +
            " blanks, not " + std::to_string(fill) + ": " + shown_line(line));
  }
  if (!pages_.numbering) return faults;
  size_t next = 0;
  for (const int end : page_ends) {
    const int page = end / length + 1;
    // With Start_Page_Number 5, page 2 shows 6. A page before First_Page_To_Number expects nothing
    // after its line's last blank.
    const std::string number = page >= settings.First_Page_To_Number
                                   ? braille_page_number(page + settings.Start_Page_Number - 1LL)
                                   : std::string();
    while (next < r.number_lines.size() && r.number_lines[next].line <= end) ++next;
    if (next == r.number_lines.size() || r.number_lines[next].line != end + 1) {
      fault("page " + std::to_string(page) + " has no number line: line " + std::to_string(end + 1) + " is " +
            shown_line(r.lines[static_cast<size_t>(end)]));
      continue;
    }
    const std::string& line = r.number_lines[next].text;
    if (static_cast<int>(line.size()) != width || line.substr(line.find_last_of(' ') + 1) != number)
      fault("page " + std::to_string(page) + "'s number line is " + shown_line(line) + ", not " +
            shown_line(number) + " at the right of " + std::to_string(width) + " cells");
  }
  const auto number_like = [](const std::vector<std::string>& cells) {
    int count = 0;
    for (const std::string& line : cells) count += !line.empty() && is_number_line_text(line);
    return count;
  };
  // A number line left behind among the music raises this count; it is compared with the music's
  // own, which may hold such lines itself.
  const int kept = number_like(r.music_cells());
  if (kept > number_like(music))
    fault(std::to_string(kept) + " lines of music look like page numbers, the music held " +
          std::to_string(number_like(music)) + ": a page holds two number lines");
  return faults;
}

}  // namespace vellora::test
