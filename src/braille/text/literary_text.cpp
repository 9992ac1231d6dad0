#include "braille/text/literary_text.h"

namespace vellora::literary {

Text to_text(std::string_view bytes) {
  Text text;
  text.reserve(bytes.size());
  for (const char byte : bytes) text.push_back(static_cast<unsigned char>(byte));
  return text;
}

std::string to_bytes(const Text& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text)
    if (unit < kDigitMark) bytes.push_back(static_cast<char>(unit & 0xFF));
  return bytes;
}

void upper_case(Text& text) {
  for (char16_t& unit : text)
    if (is_lower_letter(unit)) unit = static_cast<char16_t>(unit - 32);
}

}  // namespace vellora::literary
