/*
 * Checks the text of a laid-out braille document and returns the first place that breaks a rule,
 * or nothing. The line-width and empty-page checks first split the text into lines with their
 * page-end marks taken out and noted, so a mark never counts as a cell. The stray-character check
 * walks the raw text instead, because there the exact position of a mark matters.
 */
#include "support/braille_document_checks.h"

#include <vector>

#include "braille/layout/braille_marks.h"
#include "braille/layout/page_numbering.h"

namespace vellora::test {

namespace {

struct DocumentLine {
  std::string text;  // without the page-end mark
  bool ends_page = false;
};

// Text that ends with a line end gives no extra empty line, because the loop stops once nothing is
// left; a blank line between two line ends is kept.
std::vector<DocumentLine> document_lines(std::string_view text) {
  std::vector<DocumentLine> lines;
  while (!text.empty()) {
    const size_t end = text.find(kLineEnd);
    const std::string_view line = text.substr(0, end);
    DocumentLine& added = lines.emplace_back();
    for (char c : line) {
      if (c == Page_End_Mark)
        added.ends_page = true;
      else
        added.text.push_back(c);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::optional<DocumentLineFault> first_overlong_line(std::string_view text, int32_t line_width) {
  const std::vector<DocumentLine> lines = document_lines(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (static_cast<long long>(lines[i].text.size()) > line_width)
      return DocumentLineFault{static_cast<int32_t>(i) + 1, lines[i].text};
  return std::nullopt;
}

std::optional<DocumentLineFault> first_empty_page(std::string_view text, int32_t line_width,
                                                  bool page_numbers) {
  const std::vector<DocumentLine> lines = document_lines(text);
  size_t first = 0;
  while (first < lines.size()) {
    // A page runs through its marked line; the last one may have no mark and then ends with the
    // document.
    size_t last = first;
    while (last + 1 < lines.size() && !lines[last].ends_page) ++last;
    bool empty = true;
    // A page-number line is excused only as the page's first line; elsewhere it counts as content.
    for (size_t i = first; i <= last && empty; ++i)
      empty = blank(lines[i].text) ||
              (page_numbers && i == first && is_page_number_line(lines[i].text, {}, line_width, {}));
    if (empty) return DocumentLineFault{static_cast<int32_t>(first) + 1, lines[first].text};
    first = last + 1;
  }
  return std::nullopt;
}

std::optional<size_t> first_stray_character(std::string_view text, int32_t line_width) {
  size_t line_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c <= 126) continue;
    if (text.substr(i).starts_with(kLineEnd)) {
      // Steps onto the second character of the line end, so the next line starts one past it and
      // the loop's own increment lands there.
      line_start = ++i + 1;
      continue;
    }
    // With a width of 40, a mark passes only at offset 40 of its line with the line end right
    // after it.
    const bool page_end = c == static_cast<unsigned char>(Page_End_Mark) &&
                          text.substr(i + 1).starts_with(kLineEnd) &&
                          i - line_start == static_cast<size_t>(line_width);
    if (!page_end) return i;
  }
  return std::nullopt;
}

}  // namespace vellora::test
