// A measure longer than a whole line: divided between two units of the measure, or inside a unit
// longer than the line (measure_units.h), the first part ended by the music hyphen, the remainder
// set off on the next line in the colour of the reference marks.

#include <algorithm>
#include <string>
#include <string_view>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_break_search.h"
#include "braille/layout/measure_units.h"
#include "braille/layout/section_layout.h"
#include "braille/layout/section_paragraph.h"

namespace vellora {

int32_t Find_Measure_Cut(const MeasureUnits& m, int32_t line_width, int32_t margin, int32_t floor) {
  const auto size = static_cast<long long>(m.text().size());
  if (size == 0) return 0;
  // The last cell that fits, one cell being left for the hyphen (one past the end where the measure
  // holds fewer); marks take no cell.
  const long long target = static_cast<long long>(line_width) - margin - 1;
  const long long p = static_cast<long long>(characters_of_cells(m.text(), target - 1)) + 1;
  // A line narrower than four cells still widens the window by one cell a step.
  const long long c = search_measure_break(
      m, {.start = p, .step = std::max(1LL, line_width / 4LL), .most = size, .floor = floor});
  return static_cast<int32_t>(std::max(c, std::min<long long>(floor + 1, size)));
}

// The measure is cut, its first part ended with the music hyphen on the current line, the
// remainder set off in the reference colour on the next, indented two cells more than the music
// (as far as the music in the single-line style). A remainder still longer than its line is cut
// again.
void SectionParagraph::divide_measure(std::string m) {
  const MeasureUnits units(m);
  MeasureUnits::Division division =
      units.divide(static_cast<size_t>(Find_Measure_Cut(units, L_.Line_Width, line_margin(), signs_length_)));
  line() += division.line + (division.hyphen ? std::string(1, kDot5) : std::string());
  line_measure_entry();
  std::string remainder = std::move(division.remainder);
  const int32_t indent = S_.Style_Name == "Single Line.sty" ? L_.Music_Indent : L_.Music_Indent + 2;
  for (;;) {
    next_line();
    L_.Line_Escapes = 0;
    std::string piece = remainder;
    const auto cells = static_cast<long long>(trimmed_right(remainder).size());
    const bool again = cells > static_cast<long long>(L_.Line_Width) - indent + hidden_count(remainder);
    if (again) {
      // The remainder may go on inside a unit, with the signs of the note or sign that ended the line.
      const MeasureUnits rest(remainder, division.remainder_from);
      division = rest.divide(static_cast<size_t>(Find_Measure_Cut(rest, L_.Line_Width, indent)));
      piece = division.line + (division.hyphen ? std::string(1, kDot5) : std::string());
      remainder = std::move(division.remainder);
    }
    // The measure's closing blank stands after the colour mark, where the line's end drops it.
    const bool closing_blank = !piece.empty() && piece.back() == ' ';
    line() = spaces(indent) + mark_open(Mark_Reference) + trimmed_right(piece) + mark_close(Mark_Reference) +
             (closing_blank ? " " : "");
    L_.Line_Fill = static_cast<int32_t>(piece.size()) + 7;
    line_measure_entry();
    if (!again || remainder.empty()) return;
  }
}

}  // namespace vellora
