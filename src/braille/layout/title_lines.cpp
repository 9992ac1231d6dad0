/*
 * Splits a title's braille at each kLineEnd, keeping empty lines as one blank.
 */
#include "braille/layout/title_lines.h"

#include "braille/layout/braille_marks.h"

namespace vellora {

std::vector<std::string> title_lines(std::string_view title_braille) {
  std::vector<std::string> lines;
  while (!title_braille.empty()) {
    const size_t end = title_braille.find(kLineEnd);
    std::string line(title_braille.substr(0, end));
    lines.push_back(line.empty() ? " " : line);
    if (end == std::string_view::npos) break;
    // A closing kLineEnd leaves nothing to read, so the loop ends without adding a blank line.
    title_braille.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

}  // namespace vellora
