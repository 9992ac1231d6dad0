#pragma once
// Rounding as the program computes it: halves go to the even neighbour unless a step says Int,
// which takes the largest integer not above the value.

namespace vellora {

double round_half_even(double value);

// Int(x): the largest integer not above x.
double int_floor(double value);

// Int(x) as a whole number; failure 6 when it does not fit 32 bits.
int int_floor_i32(double value);

}  // namespace vellora
