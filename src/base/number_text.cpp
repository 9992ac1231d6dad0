#include "base/number_text.h"

#include <charconv>
#include <cmath>

namespace vellora {

namespace {

// Whole numbers below this show every digit in fifteen significant ones, without an exponent.
constexpr double kWholeDigitsBelow = 1e15;

}  // namespace

std::string number_text(double value) {
  if (value == 0) return "0";  // also -0
  char buffer[64];
  // The status line writes a few whole numbers at every pointer move: those are written as
  // integers, the digits the general form gives them, without its search for the shortest form.
  if (std::abs(value) < kWholeDigitsBelow && value == std::trunc(value)) {
    const auto whole = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    return std::string(buffer, whole.ptr);
  }
  // Fifteen significant digits, as the program's number-to-text conversion gives them.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace vellora
