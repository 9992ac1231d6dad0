/*
 * Splits a text into lines, then sorts them into music lines and page-number lines. The first pass
 * stores each line with its start offset. The second looks at the line before to decide whether a
 * line may be a number line, and gives each music line its offset, from which place_of maps a text
 * offset back to a cell.
 */
#include "support/braille_page_reading.h"

#include <sstream>

namespace vellora::test {

namespace {

constexpr char kMark = '\x01';

bool upper_digits(const std::string& text, size_t from, size_t to) {
  // A number sign needs at least one digit, so an empty range fails here, though it passes in
  // blanks.
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (text[i] < 'A' || text[i] > 'J') return false;
  return true;
}

// An empty range counts as blank, so an empty line after a page-end mark is taken as a number
// line.
bool blanks(const std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i)
    if (text[i] != ' ') return false;
  return true;
}

// A print page indicator fills text[0, end): a letter, "#" and upper-cell digits.
bool print_page_indicator(const std::string& text, size_t end) {
  return end >= 3 && text[0] >= 'a' && text[0] <= 'z' && text[1] == '#' && upper_digits(text, 2, end);
}

}  // namespace

bool is_number_line_text(const std::string& line) {
  if (blanks(line, 0, line.size())) return true;
  // The last sign is sought because a print page indicator holds one too: in "a#B  #AJ" the sign
  // is at 5 and the indicator ends at the first blank, 3.
  const size_t sign = line.rfind('#');
  if (sign == std::string::npos || sign == 0 || line[sign - 1] != ' ' ||
      !upper_digits(line, sign + 1, line.size()))
    return false;
  if (blanks(line, 0, sign)) return true;
  const size_t indicator_end = line.find(' ');
  return print_page_indicator(line, indicator_end) && blanks(line, indicator_end, sign);
}

std::string braille_page_number(long long number) {
  const std::string digits = std::to_string(number);
  std::string braille = "#";
  // 0 is set apart because it takes the last letter, not the one before A: 10 gives "#AJ".
  for (const char digit : digits) braille += digit == '0' ? 'J' : static_cast<char>('A' + (digit - '1'));
  return braille;
}

BraillePageReading read_braille_pages(const std::string& text, bool numbering) {
  BraillePageReading reading;
  std::vector<size_t> starts;
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    // A CR belongs to the line end only when LF follows. For "A\r\nB" end is 2, length is 1 and
    // the next line starts at 3.
    const bool crlf = end < text.size() && end > from && text[end - 1] == '\r';
    if (end < text.size() && !crlf) reading.line_end_not_crlf = true;
    const size_t length = end - from - (crlf ? 1 : 0);
    reading.lines.push_back(text.substr(from, length));
    starts.push_back(from);
    if (reading.lines.back().find('\r') != std::string::npos) reading.line_end_not_crlf = true;
    from = end + 1;
  }
  bool after_mark = false;
  for (size_t i = 0; i < reading.lines.size(); ++i) {
    const std::string& line = reading.lines[i];
    const int number = static_cast<int>(i) + 1;
    // after_mark still describes the previous line here, so this must come before its update
    // below.
    const bool is_number_line = numbering && after_mark && is_number_line_text(line);
    const size_t mark = line.find(kMark);
    after_mark = !line.empty() && line.back() == kMark;
    if (after_mark) reading.marked_lines.push_back(number);
    if (mark != std::string::npos && mark + 1 != line.size()) reading.stray_mark = true;
    if (is_number_line) {
      reading.number_lines.push_back({number, line});
      continue;
    }
    std::string cells = after_mark ? line.substr(0, line.size() - 1) : line;
    // With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased and an empty music line is kept.
    cells.erase(cells.find_last_not_of(' ') + 1);
    reading.music.push_back({cells, number, starts[i]});
  }
  return reading;
}

std::vector<std::string> BraillePageReading::music_cells() const {
  std::vector<std::string> cells;
  for (const MusicLine& line : music) cells.push_back(line.cells);
  return cells;
}

std::optional<MusicPlace> BraillePageReading::place_of(size_t offset) const {
  // Both bounds are inclusive: four cells from offset 10 match 10 to 14, where 14 is column 4,
  // just after them.
  for (size_t i = 0; i < music.size(); ++i)
    if (offset >= music[i].from && offset <= music[i].from + music[i].cells.size())
      return MusicPlace{i, offset - music[i].from};
  return std::nullopt;
}

std::string shown_pages(const std::vector<std::string>& lines, size_t from, size_t to) {
  std::ostringstream shown;
  for (size_t i = from; i < to && i < lines.size(); ++i) {
    // from and to count lines from 0, but the numbers shown count from 1, as in the reading.
    shown << (i + 1) << "\t";
    for (const char c : lines[i]) shown << (c == kMark ? '|' : c);
    shown << "\n";
  }
  return shown.str();
}

}  // namespace vellora::test
