/*
 * Gives numbers their braille digits, either bare through upper_cell_digits or by way of the
 * literary number passes, and answers what a layout needs to number its measures: the offset of a
 * bar and the width a number takes.
 */
#include "braille/layout/measure_number.h"

#include <algorithm>
#include <string>

#include "braille/layout/braille_layout.h"
#include "braille/music/music_signs.h"
#include "braille/text/literary_passes.h"
#include "score/score_tables.h"

namespace vellora {

std::string upper_cell_digits(long long number) {
  return number < 0 ? std::string() : music::upper_digits(number);
}

void Set_Measure_No(BrailleLayout& layout) { layout.Number_Letters = upper_cell_digits(layout.Number_In); }

std::string literary_number_text(long long number) { return literary_numbers(std::to_string(number)); }

std::string literary_numbers(const std::string& plain) { return translate_numbers(plain); }

int32_t bar_number_offset(const ScoreTables& score, long long absolute_bar) {
  const Table<int16_t, 1>& offsets = score.Bar_Number_Offset;
  if (offsets.empty()) return 0;
  // A negative bar takes entry 0, so the index stays within the table at both ends.
  const long long bar = std::clamp<long long>(absolute_bar, 0, offsets.upper());
  return offsets(bar);
}

int decimal_digit_count(long long number) {
  if (number < 0) number = -number;
  // Zero still counts as one digit; 120 goes to 12 and then 1, which gives 3.
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

std::string widest_print_system_number(const Table<PrintMark, 1>& marks) {
  std::string widest = upper_cell_digits(0);
  for (int32_t bar = 0; !marks.empty() && bar <= marks.upper(); ++bar) {
    const std::string digits = upper_cell_digits(marks(bar).System);
    // A negative system number gives an empty string and so cannot replace the "J".
    if (digits.size() > widest.size()) widest = digits;
  }
  return widest;
}

}  // namespace vellora
