#pragma once
// The links between the braille document and the notation, through the measure each braille line
// begins (Braille_Line_Measure, entry 0 unused) and the first measure number F of the score: bar
// count = measure number - (F - 1), with B bars of a stave on a page, two on each system line.

#include <cstdint>
#include <optional>
#include <vector>

namespace vellora {

// The first braille line (from 1) that begins `measure`, or else the first line of the nearest
// earlier measure that begins a line. A measure before the first line's goes to line 1, one after
// the last line's to the first line of the last measure. Lines after `line_count` are not looked
// at; 0 when no line is.
int32_t braille_line_of_measure(const std::vector<int32_t>& Braille_Line_Measure, int32_t measure,
                                int32_t line_count);

// Where the notation shows a measure: its page, whether it is the right-hand bar of its system line,
// and the fraction of the page above its system line. Nothing when it lies beyond the last page or
// there are no bars on a page.
struct NotationPlace {
  int32_t page = 0;
  bool right_bar = false;
  double fraction = 0;
};
std::optional<NotationPlace> notation_place_of_measure(int32_t measure, int32_t first_measure,
                                                       int32_t bars_per_page, int32_t last_page);

}  // namespace vellora
