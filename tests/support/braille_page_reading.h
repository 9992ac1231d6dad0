#pragma once
// The braille window's text read as a transcriber reads it, whatever its pagination: its lines of
// music, and apart from them its page structure (the lines that end a page with the page-end mark,
// the page-number lines after them). Written from what a page looks like, not from the program's own
// pagination rules, so that a test can hold the pagination to it.

#include <optional>
#include <string>
#include <vector>

namespace vellora::test {

// A place in the music: a music line (from 0) and a column of its cells (from 0).
struct MusicPlace {
  size_t line = 0;
  size_t column = 0;
  bool operator==(const MusicPlace&) const = default;
};

struct BraillePageReading {
  // A line of music: its cells without the page-end mark, the blanks that fill the line up to it
  // and trailing blanks, and where it stands.
  struct MusicLine {
    std::string cells;
    int line = 0;     // in the text, from 1
    size_t from = 0;  // the offset of its first character in the text
  };
  struct NumberLine {
    int line = 0;
    std::string text;
  };

  // Every line of the text without its line end; a text that ends with a line end has no empty
  // line after it.
  std::vector<std::string> lines;
  std::vector<MusicLine> music;
  // The lines (from 1) whose last character is the page-end mark.
  std::vector<int> marked_lines;
  std::vector<NumberLine> number_lines;
  // A page-end mark that is not the last character of its line.
  bool stray_mark = false;
  // A line ended by LF alone, or a CR that ends no line.
  bool line_end_not_crlf = false;

  std::vector<std::string> music_cells() const;
  // The music place of an offset of the text: in a music line's cells or just after them; none on a
  // number line, in the filling blanks or on the mark.
  std::optional<MusicPlace> place_of(size_t offset) const;
};

// Line ends are CR LF, or LF alone. With `numbering`, the line after a line that ends with the
// page-end mark is a number line when it holds nothing but blanks, or blanks and a braille page
// number at its right end, with at most a print page indicator at its left, whatever its length.
BraillePageReading read_braille_pages(const std::string& text, bool numbering);

// Blanks only, or blanks and a braille page number ("#" and upper-cell digits) ending the line,
// with at most a print page indicator (a lower-case letter, "#", upper-cell digits) at its start.
bool is_number_line_text(const std::string& line);

// A braille page number: "#" and the number's digits in the upper cells (A for 1 … J for 0).
std::string braille_page_number(long long number);

// The text with line ends as '\n' and the page-end mark as '|', for failure messages.
std::string shown_pages(const std::vector<std::string>& lines, size_t from, size_t to);

}  // namespace vellora::test
