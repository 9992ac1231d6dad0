#include "braille/layout/fitted_text.h"

#include <algorithm>

#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"

namespace vellora {

std::vector<std::string> fitted_text_lines(const std::string& text, long long indent, long long width) {
  std::string rest = trimmed_right(text);
  const long long cells = visible_cells(rest);
  width = std::max(1LL, width);
  if (indent + cells <= width) return {spaces(indent) + text};
  if (cells <= width) return {spaces(width - cells) + rest};
  std::vector<std::string> lines;
  while (visible_cells(rest) > width) {
    const size_t end = characters_of_cells(rest, width);
    // A blank right after the last cell that fits is as good a break as one before it.
    const size_t blank = rest.rfind(' ', end);
    const bool at_blank = blank != std::string::npos && blank > 0;
    const size_t cut = at_blank ? blank : end;
    lines.push_back(trimmed_right(rest.substr(0, cut)));
    rest = trimmed_left(rest.substr(cut));
  }
  lines.push_back(rest);
  return lines;
}

}  // namespace vellora
