#pragma once
// What every braille document the layout makes must keep, whatever the settings it was laid out
// with: no line longer than the line width (an embosser would wrap or cut it), and no braille page
// that holds nothing but its page-number line and blank lines (an embosser would feed a sheet for
// it). The text is the braille window's: braille ASCII lines ended by CR LF, each complete page's
// last line followed by the page-end mark. Free of the test framework, so that any test or fuzz
// target can use them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellora::test {

struct DocumentLineFault {
  int32_t line = 0;  // the line's number in the document, from 1
  std::string text;  // the line without its line end and page-end mark
};

// The first line of the text that holds more than line_width cells; none when every line fits.
// The page-end mark takes no cell.
std::optional<DocumentLineFault> first_overlong_line(std::string_view text, int32_t line_width);

inline bool braille_lines_fit(std::string_view text, int32_t line_width) {
  return !first_overlong_line(text, line_width).has_value();
}

// The first line of the first braille page that holds only blank lines and, when pages carry
// their numbers, its page-number line; none when every page holds something. The empty line after
// the text's final line end belongs to no page.
std::optional<DocumentLineFault> first_empty_page(std::string_view text, int32_t line_width,
                                                  bool page_numbers);

// The first character of the text that is neither braille ASCII (32..126) nor part of a line end
// (CR LF) nor a page-end mark where the pagination puts one (after a line of line_width cells,
// right before its line end): a character the braille code cannot show, or one a reader of the
// document would take for a mark. Its position, or none.
std::optional<size_t> first_stray_character(std::string_view text, int32_t line_width);

}  // namespace vellora::test
