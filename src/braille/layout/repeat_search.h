#pragma once
// The repeat search: shortens the braille of one stave before its measures are laid into lines. A
// measure equal to the one before it becomes the measure-repeat sign; in the section-by-section
// format four or more in a row become one sign with their count. With complex repeats chosen, a
// group of measures equal to an earlier group becomes a reference to the earlier group's measure
// numbers. The measure after each replaced stretch is translated again, so that its first note
// carries an octave mark.

#include <cstdint>
#include <string>

namespace vellora {

struct BrailleLayoutContext;

// Braille_Repeat_Signs: the texts the search writes into the bars.
inline constexpr const char* kMeasureRepeat = "7 ";
inline constexpr const char* kAbsorbedMeasure = " ";
// The sign for `count` repeats of the measure before: "7#" and the count in upper-cell digits.
std::string measure_repeat_run(int32_t count);
// A reference to measures `first` to `last` by their printed numbers.
std::string measure_reference(long long first, long long last);

// Searches the measures of stave `stave` (from 0) and changes its entries of Braille_Bars.
void Braille_Find_Repeats(const BrailleLayoutContext& ctx, int16_t stave);

}  // namespace vellora
