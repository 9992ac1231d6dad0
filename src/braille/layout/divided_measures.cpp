// A measure longer than a whole line: divided between two units of the measure, the first part
// ended by the music hyphen, the remainder set off on the next line in the colour of the reference
// marks.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/braille_marks.h"
#include "braille/layout/layout_text.h"
#include "braille/layout/measure_units.h"
#include "braille/layout/section_layout.h"
#include "braille/layout/section_paragraph.h"

namespace vellora {

namespace {

// Positions below count from 1, as the cut is described: c is the number of characters kept.
class CutSearch {
 public:
  explicit CutSearch(const std::string& m) : m_(m), units_(m) {}

  char at(long long i) const { return i >= 1 && i <= size() ? m_[static_cast<size_t>(i - 1)] : '\0'; }
  long long size() const { return static_cast<long long>(m_.size()); }
  // The cut that keeps c characters, moved back to the end of the last unit it keeps whole: a
  // note goes to the next line with every sign that belongs to it.
  long long between_units(long long c) const {
    return static_cast<long long>(units_.cut_at_or_before(static_cast<size_t>(std::max(0LL, c))));
  }
  // The first hit of the five kinds of place, each kind searched from p down to low; a hit that
  // would keep no more than the first `keep` characters is passed over.
  std::optional<long long> search(long long p, long long low, long long keep) const {
    const auto pass = [&](auto hit) -> std::optional<long long> {
      for (long long i = p; i >= low; --i)
        if (const std::optional<long long> c = hit(i); c && *c > 0 && between_units(*c) > std::max(0LL, keep))
          return between_units(*c);
      return std::nullopt;
    };
    using Hit = std::optional<long long>;
    for (const auto& found : {
             pass([&](long long i) -> Hit {
               return at(i) == '<' && at(i + 1) == '>' ? Hit(i - 1) : std::nullopt;
             }),
             pass([&](long long i) -> Hit {
               return at(i) == kEscape && at(i + 1) == 'W' ? Hit(i - 1) : std::nullopt;
             }),
             pass([&](long long i) -> Hit {
               return in_sign_set(Braille_Rest_Cells, at(i)) ? Hit(i - 1) : std::nullopt;
             }),
             pass([&](long long i) -> Hit {
               return in_sign_set(Braille_Octave_Marks, at(i)) ? Hit(i - 1) : std::nullopt;
             }),
             pass([&](long long i) -> Hit {
               return in_sign_set(Braille_Note_Cells, at(i)) ? Hit(i - 1) : std::nullopt;
             }),
         })
      if (found) return found;
    return std::nullopt;
  }

 private:
  const std::string& m_;
  const MeasureUnits units_;
};

}  // namespace

int32_t Find_Measure_Cut(const std::string& m, int32_t line_width, int32_t margin, int32_t keep) {
  const CutSearch cut(m);
  if (cut.size() == 0) return 0;
  // The last cell that fits, one cell being left for the hyphen (one past the end where the measure
  // holds fewer); marks take no cell.
  const long long target = static_cast<long long>(line_width) - margin - 1;
  const long long p = static_cast<long long>(characters_of_cells(m, target - 1)) + 1;
  // A line narrower than four cells still widens the window by one cell a step.
  const long long w = std::max(1LL, static_cast<long long>(line_width) / 4);
  long long c = p;
  if (p > w) {
    // The window widens by a quarter of the line at a time, down to the first character.
    for (long long low = p - w;; low = low > w ? low - w : 1) {
      if (const std::optional<long long> hit = cut.search(p, low, keep)) {
        c = *hit;
        break;
      }
      if (low == 1) break;
    }
  }
  c = std::clamp(c, 1LL, cut.size());
  if (cut.at(c) == kEscape && c > 1) --c;
  // The last cell that fits may stand inside a unit: the cut moves back to the end of the last unit
  // that fits whole, unless no more than the signs kept would stay. A unit longer than the line is
  // cut where the width forces.
  if (const long long moved = cut.between_units(c); moved > std::max(0LL, static_cast<long long>(keep)))
    c = moved;
  return static_cast<int32_t>(std::max(c, std::min<long long>(keep + 1, cut.size())));
}

// The measure is cut, its first part ended with the music hyphen on the current line, the
// remainder set off in the reference colour on the next, indented two cells more than the music
// (as far as the music in the single-line style). A remainder still longer than its line is cut
// again.
void SectionParagraph::divide_measure(std::string m) {
  MeasureUnits::Division division = MeasureUnits(m).divide(
      static_cast<size_t>(Find_Measure_Cut(m, L_.Line_Width, line_margin(), signs_length_)));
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
      const MeasureUnits units(remainder);
      division = units.divide(static_cast<size_t>(Find_Measure_Cut(remainder, L_.Line_Width, indent)));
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
