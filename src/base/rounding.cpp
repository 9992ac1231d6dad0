/*
 * Rounds doubles to whole numbers, checking the range before the one cast to int.
 */
#include "base/rounding.h"

#include <cfenv>
#include <climits>
#include <cmath>

#include "base/failure.h"

namespace vellora {

double round_half_even(double value) {
  if (!std::isfinite(value)) return value;
  const double floor_value = std::floor(value);
  const double fraction = value - floor_value;
  if (fraction > 0.5) return floor_value + 1.0;
  if (fraction < 0.5) return floor_value;
  // A tie: 2.5 stays at 2, 3.5 goes up to 4.
  return std::fmod(floor_value, 2.0) == 0.0 ? floor_value : floor_value + 1.0;
}

double int_floor(double value) { return std::floor(value); }

int int_floor_i32(double value) {
  const double f = std::floor(value);
  // Negated so that NaN, which fails both comparisons, also ends here.
  if (!(f >= static_cast<double>(INT_MIN) && f <= static_cast<double>(INT_MAX)))
    fail(kFailureOverflow, "integer overflow");
  return static_cast<int>(f);
}

}  // namespace vellora
