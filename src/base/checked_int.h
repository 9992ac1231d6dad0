#pragma once
// 16-bit and 32-bit results as the program stores them: a value that does not fit is failure 6
// (overflow), never a silent wrap.

#include <cstdint>
#include <limits>
#include <type_traits>

#include "base/failure.h"
#include "base/rounding.h"

namespace vellora {

template <typename Narrow>
Narrow narrow_checked(long long value) {
  static_assert(std::is_integral_v<Narrow>);
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max())
    fail(kFailureOverflow, "integer overflow");
  return static_cast<Narrow>(value);
}

// A fractional value becomes an integer by rounding halves to even, then must fit.
template <typename Narrow>
Narrow narrow_checked(double value) {
  static_assert(std::is_integral_v<Narrow>);
  const double rounded = round_half_even(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Narrow>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Narrow>::max())))
    fail(kFailureOverflow, "integer overflow");
  return static_cast<Narrow>(rounded);
}

inline int16_t to_i16(long long value) { return narrow_checked<int16_t>(value); }
inline int16_t to_i16(double value) { return narrow_checked<int16_t>(value); }
inline int32_t to_i32(long long value) { return narrow_checked<int32_t>(value); }
inline int32_t to_i32(double value) { return narrow_checked<int32_t>(value); }

// Integer arithmetic done wide, then narrowed to the stored width.
inline int16_t add16(long long a, long long b) { return to_i16(a + b); }
inline int16_t sub16(long long a, long long b) { return to_i16(a - b); }
inline int32_t add32(long long a, long long b) { return to_i32(a + b); }
inline int32_t mul32(long long a, long long b) { return to_i32(a * b); }

// Integer division ("\"): truncates towards zero; by zero is failure 11.
inline long long int_div(long long a, long long b) {
  if (b == 0) fail(kFailureDivisionByZero, "division by zero");
  return a / b;
}

// Floating division; by zero is failure 11 rather than an infinity that poisons later results.
inline double checked_div(double a, double b) {
  if (b == 0.0) fail(kFailureDivisionByZero, "division by zero");
  return a / b;
}

}  // namespace vellora
