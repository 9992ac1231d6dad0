#pragma once
// Numbers in braille: measure numbers in upper-cell digits without a number sign, and braille page
// numbers in literary braille (number sign and upper-cell digits).

#include <cstdint>
#include <string>

#include "base/table.h"
#include "braille/music/braille_music_state.h"

namespace vellora {

struct BrailleLayout;
struct ScoreTables;

// The decimal digits of a whole number as the upper-cell letters "A".."I" for 1..9 and "J" for 0;
// 0 gives "J" and a negative number "".
std::string upper_cell_digits(long long number);

// Number_In written into Number_Letters in upper-cell digits.
void Set_Measure_No(BrailleLayout& layout);

// A braille page number: the decimal number passed through the literary number passes, which
// give the number sign and the upper-cell digits ("#G" for 7).
std::string literary_number_text(long long number);
// A text put through the same passes: every number in it takes the number sign and upper-cell
// digits.
std::string literary_numbers(const std::string& text);

// What earlier multi-measure rests add to the printed number of an absolute bar; a bar beyond the
// table takes the last entry.
int32_t bar_number_offset(const ScoreTables& score, long long absolute_bar);

// Decimal digits of a whole number (at least one).
int decimal_digit_count(long long number);

// The upper-cell digits of the widest print system number among the print marks ("J" when there
// are none).
std::string widest_print_system_number(const Table<PrintMark, 1>& marks);

}  // namespace vellora
