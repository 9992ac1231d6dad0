#include "braille/layout/line_break.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vellora {

namespace {

constexpr std::string_view kRestsAndSpace = "VUMX ";
constexpr std::string_view kOctaveMarks = "@^_.;,\"";
constexpr std::string_view kAccidentals = "<%*";
constexpr std::string_view kNotes = "YZ&=(!)NOPQRST?:$]\\[WDEFGHIJ";
// The search looks back from the width in windows widened ten cells at a time.
constexpr int32_t kWindowStep = 10;

bool in_set(std::string_view set, char cell) { return set.find(cell) != std::string_view::npos; }

}  // namespace

LineBreak find_line_break(std::string_view line, int32_t line_width, int32_t music_indent) {
  std::string cells(line);
  for (char& c : cells) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto length = static_cast<int32_t>(cells.size());
  const int32_t width = std::clamp(line_width, 1, length);
  // The first cell after the indent (the line's own leading blanks, when they are more).
  const auto leading = static_cast<int32_t>(std::min(cells.find_first_not_of(' '), cells.size()));
  const int32_t first = std::max(std::max(music_indent, 0), leading) + 1;
  // cell(k) for k from 1.
  auto cell = [&](int32_t k) { return k >= 1 && k <= length ? cells[static_cast<size_t>(k) - 1] : '\0'; };

  for (int32_t k = width; k >= first; --k)
    if (cell(k) == ' ') return {k - 1, 1};

  // A break before cell p keeps p - 1 cells, and must keep at least the first cell after the indent.
  auto before = [&](int32_t p, bool with_accidental) -> int32_t {
    const int32_t at = with_accidental && in_set(kAccidentals, cell(p - 1)) ? p - 2 : p - 1;
    return at >= first ? at : -1;
  };
  // The four kinds of sign, each looked for over the whole window before the next.
  auto hit = [&](int kind, int32_t p) -> int32_t {
    switch (kind) {
      case 0:
        return cell(p) == '<' && cell(p + 1) == '>' ? before(p, false) : -1;
      case 1:
        return in_set(kRestsAndSpace, cell(p)) ? before(p, false) : -1;
      case 2:
        return in_set(kOctaveMarks, cell(p)) ? before(p, true) : -1;
      default:
        return in_set(kNotes, cell(p)) ? before(p, true) : -1;
    }
  };
  const int32_t lowest = first + 1;
  for (int32_t window = width - kWindowStep;; window -= kWindowStep) {
    const int32_t from = std::max(window, lowest);
    for (int kind = 0; kind < 4; ++kind)
      for (int32_t p = width; p >= from; --p)
        if (const int32_t at = hit(kind, p); at >= 0) return {at, 0};
    if (from == lowest) break;
  }
  return {width, 0};
}

}  // namespace vellora
