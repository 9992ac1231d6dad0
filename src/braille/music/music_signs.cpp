/*
 * Turns note letters with duration codes, octaves, intervals, fingers, clefs, bar-line values and
 * whole numbers into braille ASCII through constant tables and switches. The functions keep no
 * state between calls, so their order does not matter. An unknown value gives empty text, except
 * that octaves are clamped to the nearest mark and unknown note letters select the rest cell.
 */
#include "braille/music/music_signs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vellora::music {

namespace {

// The four value groups: each holds two values a braille cell does not tell apart (eighth and
// 128th, quarter and 64th, half and 32nd, whole and 16th), plain and dotted.
struct ValueGroup {
  std::array<double, 8> codes;
  // Must follow the order of kLetters, with the rest cell at index 7.
  std::string_view cells;  // C D E F G A B, then the rest
};

constexpr double kNoCode = -1;
constexpr std::array<ValueGroup, 4> kValueGroups{{
    {{8, 9, 9.5, 9.75, 1, kNoCode, kNoCode, kNoCode}, "DEFGHIJX"},
    {{10, 11, 11.5, 11.75, 2, 3, 3.5, 3.75}, "?:$]\\[WV"},
    {{12, 13, 13.5, 13.75, 4, 5, 5.5, 5.75}, "NOPQRSTU"},
    {{14, 15, 15.5, 15.75, 6, 7, 7.5, 7.75}, "YZ&=(!)M"},
}};

constexpr std::string_view kLetters = "CDEFGAB";

}  // namespace

std::string framed(std::string_view open, std::string_view text, std::string_view close) {
  std::string result(open);
  result += text;
  result += close;
  return result;
}

std::string Braille_Note_Cell(char letter, double duration_code) {
  for (const ValueGroup& group : kValueGroups) {
    for (double code : group.codes) {
      // Exact comparison of doubles holds here because the codes are whole numbers or quarters,
      // which binary stores exactly.
      if (code != duration_code) continue;
      // With code 2, 'E' has index 2 and gives "$", while a letter not found gives "V".
      const size_t index = kLetters.find(letter);
      return std::string(1, group.cells[index == std::string_view::npos ? 7 : index]);
    }
  }
  return {};
}

std::string_view Braille_Octave_Mark(int octave) {
  static constexpr std::array<std::string_view, 9> kMarks{"@@", "@", "^", "_", "\"", ".", ";", ",", ",,"};
  return kMarks[static_cast<size_t>(std::clamp(octave, 0, 8))];
}

std::string_view Braille_Interval_Sign(int interval) {
  static constexpr std::array<std::string_view, 7> kSigns{"/", "+", "#", "9", "0", "3", "-"};
  if (interval < 2 || interval > 8) return {};
  return kSigns[static_cast<size_t>(interval - 2)];
}

std::string_view Braille_Finger_Sign(int finger_bit) {
  // Only single bits match; a combination such as 3 gives empty text.
  switch (finger_bit) {
    case 1: return "A";
    case 2: return "B";
    case 4: return "L";
    case 8: return "1";
    case 16: return "K";
    case 32: return "*K";
    default: return {};
  }
}

std::string_view Braille_Clef_Sign(int clef) {
  static constexpr std::array<std::string_view, 4> kSigns{">/L", ">+L", ">+\"L", ">#L"};
  if (clef < 0 || clef > 3) return {};
  return kSigns[static_cast<size_t>(clef)];
}

std::string Braille_Bar_Line_Sign(int value, bool sound_follows) {
  switch (value) {
    // The flag puts dot 5 before the blank for 252 and 253 only.
    case 252: return sound_follows ? "<K'\" " : "<K' ";
    case 253: return sound_follows ? "<2\" " : "<2 ";
    case 254: return "<7";
    case 255: return "<K ";
    default: return {};
  }
}

namespace {
std::string digits_in(long long number, std::string_view zero_to_nine) {
  // The sign is dropped, so upper_digits(-12) gives "AB".
  std::string decimal = std::to_string(std::llabs(number));
  // The digit is the index, so zero_to_nine needs ten characters, zero first.
  for (char& c : decimal) c = zero_to_nine[static_cast<size_t>(c - '0')];
  return decimal;
}
}  // namespace

std::string upper_digits(long long number) { return digits_in(number, "JABCDEFGHI"); }
std::string lower_digits(long long number) { return digits_in(number, "0123456789"); }

}  // namespace vellora::music
