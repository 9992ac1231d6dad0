#include "base/number_text.h"

#include <charconv>

namespace vellora {

std::string number_text(double value) {
  if (value == 0) return "0";  // also -0
  // Fifteen significant digits, as the program's number-to-text conversion gives them.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

}  // namespace vellora
