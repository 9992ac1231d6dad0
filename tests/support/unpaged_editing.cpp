/*
 * Carries out each key on plain lines of text. Typing and Return take out the selection and then
 * go on, while Backspace and Delete stop once they have removed one. All removal goes through
 * remove, and each edit leaves the caret and the anchor at the same place. The re-flow is not part
 * of a key: the caller asks for it afterwards.
 */
#include "support/unpaged_editing.h"

#include <algorithm>

#include "braille/layout/line_break.h"

namespace vellora::test {

// Joins what stands before `from` to what stands after `to`, then erases the lines in between, so
// `from` must not come later. Lines "abc" and "def" with {0, 1} and {1, 2} become "af".
void UnpagedText::remove(TextPlace from, TextPlace to) {
  std::string& first = lines[from.line];
  first = first.substr(0, from.column) + lines[to.line].substr(to.column);
  lines.erase(lines.begin() + static_cast<long>(from.line) + 1,
              lines.begin() + static_cast<long>(to.line) + 1);
  caret = anchor = from;
}

void UnpagedText::remove_selection() {
  // A selection may run backwards, so the two ends are put in order first.
  if (selected()) remove(std::min(caret, anchor), std::max(caret, anchor));
}

void UnpagedText::type(char character) {
  remove_selection();
  lines[caret.line].insert(caret.column, 1, character);
  ++caret.column;
  anchor = caret;
}

void UnpagedText::split() {
  remove_selection();
  std::string& line = lines[caret.line];
  // The rest is copied and the line cut before the insert, which may move the strings and leave
  // `line` dangling.
  std::string rest = line.substr(caret.column);
  line.erase(caret.column);
  lines.insert(lines.begin() + static_cast<long>(caret.line) + 1, std::move(rest));
  caret = anchor = {caret.line + 1, 0};
}

void UnpagedText::backspace() {
  if (selected()) return remove_selection();
  if (caret.column > 0) return remove({caret.line, caret.column - 1}, caret);
  // At column 0 the range starts at the end of the line above, so the two lines join; at the start
  // of the text nothing happens.
  if (caret.line > 0) remove({caret.line - 1, lines[caret.line - 1].size()}, caret);
}

void UnpagedText::delete_forward() {
  if (selected()) return remove_selection();
  if (caret.column < lines[caret.line].size()) return remove(caret, {caret.line, caret.column + 1});
  if (caret.line + 1 < lines.size()) remove(caret, {caret.line + 1, 0});
}

void UnpagedText::reflow(int32_t line_width, int32_t music_indent) {
  const std::string line = lines[caret.line];
  if (selected() || static_cast<int32_t>(line.size()) <= line_width) return;
  const int32_t indent = std::max(0, music_indent);
  const LineBreak cut = find_line_break(line, line_width, indent);
  const auto offset = static_cast<size_t>(cut.offset);
  const size_t rest_from = offset + static_cast<size_t>(cut.removed);
  lines[caret.line] = line.substr(0, offset);
  lines.insert(lines.begin() + static_cast<long>(caret.line) + 1,
               std::string(static_cast<size_t>(indent), ' ') + line.substr(rest_from));
  // With a cut at 30, one cell removed and an indent of 4, a caret at column 35 goes to 4 + 35 -
  // 31 = 8 on the new line. A caret at the cut or before it stays.
  if (caret.column > offset) caret = {caret.line + 1, static_cast<size_t>(indent) + caret.column - rest_from};
  anchor = caret;
}

std::vector<std::string> UnpagedText::compared_lines() const {
  std::vector<std::string> compared;
  // For a blank line the search gives npos, and npos + 1 is 0, so the line becomes empty.
  for (const std::string& line : lines) compared.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  while (!compared.empty() && compared.back().empty()) compared.pop_back();
  return compared;
}

}  // namespace vellora::test
