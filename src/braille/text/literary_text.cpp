/*
 * Converts between bytes and the 16-bit working units, where accents and braille marks have values
 * above the byte range, and upper-cases those units.
 */
#include "braille/text/literary_text.h"

#include "braille/text/print_characters.h"

namespace vellora::literary {

Text to_text(std::string_view bytes) {
  Text text;
  text.reserve(bytes.size());
  // Through unsigned char, as a signed char of 0xE9 would widen to 0xFFE9.
  for (const char byte : bytes) text.push_back(static_cast<unsigned char>(byte));
  return text;
}

Text print_text(std::string_view typed) {
  Text text;
  text.reserve(typed.size());
  for (const char c : typed) {
    const PrintCharacter character = print_character(static_cast<unsigned char>(c));
    if (character.accented_letter != 0)
      text.push_back(accented(static_cast<unsigned char>(character.accented_letter)));
    else
      for (const char print : character.print) text.push_back(static_cast<unsigned char>(print));
  }
  return text;
}

std::string to_bytes(const Text& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char16_t unit : text) {
    if (is_accented(unit)) {
      bytes += kAccentSign;
      bytes += static_cast<char>(plain_letter(unit));
    } else if (unit < kDigitMark) {
      // The mask removes kWritten, so 0x126 is written as "&".
      bytes.push_back(static_cast<char>(unit & 0xFF));
    }
  }
  return bytes;
}

// Subtracting 32 works for accented letters too: 0x365 (accented e) becomes 0x345 (accented E).
void upper_case(Text& text) {
  for (char16_t& unit : text)
    if (is_lower_letter(unit) || (is_accented(unit) && is_lower_letter(plain_letter(unit))))
      unit = static_cast<char16_t>(unit - 32);
}

}  // namespace vellora::literary
