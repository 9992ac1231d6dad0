#pragma once
// The working text of the literary braille passes. Each unit is either a Windows-1252 byte of the
// input (0-255), a byte written as braille by a contraction row (kWritten added), or one of the
// passes' own marks. Marks and written cells lie outside the byte range, so nothing a user types
// can be taken for them, and a contraction row can tell the print it still has to contract from
// the braille that earlier rows have already written.

#include <string>
#include <string_view>

namespace vellora::literary {

using Text = std::u16string;

// Added to a byte that a contraction row wrote as braille.
inline constexpr char16_t kWritten = 0x100;

// Digits 0-9 of a number while the capital and contraction passes run: kDigitMark + digit value.
inline constexpr char16_t kDigitMark = 0x200;
inline constexpr char16_t kLetterSignMark = 0x20A;
// A decimal point and a thousands comma standing inside a number.
inline constexpr char16_t kDecimalPointMark = 0x20B;
inline constexpr char16_t kNumberCommaMark = 0x20C;
// Put before each character that is to be left as typed (red title text).
inline constexpr char16_t kNoTranslateMark = 0x20D;
// Stands between a sign joined to the next word (to, by, into) and that word while the
// contraction rows run: no space in the braille, but still the start of the word for every row.
inline constexpr char16_t kJoinMark = 0x20E;

// A letter with an accent: kAccentedLetter + its plain letter, in its case. The capital pass gives
// it the capital sign as it gives its plain letter; no contraction row takes it, as literary
// braille never contracts an accented letter; it is written as the accent sign and its letter.
inline constexpr char16_t kAccentedLetter = 0x300;

inline bool is_written(char16_t unit) { return unit >= kWritten && unit < kDigitMark; }
// The byte a unit stands for, written or not; marks have none.
inline char16_t base_byte(char16_t unit) { return unit < kDigitMark ? unit & 0xFF : unit; }

inline bool is_upper_letter(char16_t unit) { return unit >= u'A' && unit <= u'Z'; }
inline bool is_lower_letter(char16_t unit) { return unit >= u'a' && unit <= u'z'; }
inline char16_t accented(char16_t letter) { return static_cast<char16_t>(kAccentedLetter + letter); }
// The plain letter of an accented one.
inline char16_t plain_letter(char16_t unit) { return static_cast<char16_t>(unit - kAccentedLetter); }
inline bool is_accented(char16_t unit) {
  return unit >= kAccentedLetter &&
         (is_upper_letter(plain_letter(unit)) || is_lower_letter(plain_letter(unit)));
}
// Plain or accented.
inline bool is_letter(char16_t unit) {
  return is_upper_letter(unit) || is_lower_letter(unit) || is_accented(unit);
}
inline bool is_digit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// Bytes to units, one for one.
Text to_text(std::string_view bytes);
// Typed print to units, every character as the braille can write it (braille/text/
// print_characters.h): an accented letter one unit, every other character its print characters.
Text print_text(std::string_view typed);
// The units as plain text: written cells become their bytes, an accented letter the accent sign
// and its letter. Marks must be gone by then; one that is still there is dropped.
std::string to_bytes(const Text& text);

// Letters upper-cased, accented ones too; every other unit kept.
void upper_case(Text& text);

}  // namespace vellora::literary
