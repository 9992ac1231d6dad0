#pragma once
// What a tuplet mark's fields tell the drawing: its number is a small digit of the music font
// ("F" 2 … "P" 9), in lower case when the mark stands above its group, and its Duration is the
// code of the span its members fill.

#include <cstdint>
#include <optional>

namespace vellora {

// Whether the mark stands above its group (its digit is in lower case).
bool tuplet_mark_above(int32_t glyph);

// The digit as it is printed: always the upper-case letter.
int32_t tuplet_digit_glyph(int32_t glyph);

// The size of the group the digit stands for, 2 to 9; none for a letter that is no such digit.
std::optional<int> tuplet_size(int32_t glyph);

// The span in 64ths of a beat: 32 for code 8, 64 for 10, 128 for 12; none for any other code.
std::optional<int> tuplet_span_ticks(float span_code);

}  // namespace vellora
