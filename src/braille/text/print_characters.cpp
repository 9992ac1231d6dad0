#include "braille/text/print_characters.h"

#include <array>

namespace vellora {

namespace {

constexpr PrintCharacter plain(std::string_view print) { return {0, print}; }
constexpr PrintCharacter accented(char letter) { return {letter, {}}; }
constexpr PrintCharacter left_out() { return {}; }

// Windows-1252 from 128 on.
constexpr std::array<PrintCharacter, 128> kUpperHalf{{
    plain("EUR"),   // 80 euro sign
    left_out(),     // 81
    plain("'"),     // 82 single low quotation mark
    plain("f"),     // 83 florin
    plain("\""),    // 84 double low quotation mark
    plain("..."),   // 85 ellipsis
    plain("+"),     // 86 dagger
    plain("++"),    // 87 double dagger
    left_out(),     // 88 modifier circumflex: an accent on nothing
    plain("%0"),    // 89 per mille
    accented('S'),  // 8A S caron
    plain("'"),     // 8B single guillemet
    plain("OE"),    // 8C
    left_out(),     // 8D
    accented('Z'),  // 8E Z caron
    left_out(),     // 8F
    left_out(),     // 90
    plain("'"),     // 91 left single quotation mark
    plain("'"),     // 92 right single quotation mark
    plain("\""),    // 93 left double quotation mark
    plain("\""),    // 94 right double quotation mark
    plain("*"),     // 95 bullet
    plain("-"),     // 96 en dash
    plain("--"),    // 97 em dash
    left_out(),     // 98 small tilde: an accent on nothing
    plain("(TM)"),  // 99 trade mark
    accented('s'),  // 9A s caron
    plain("'"),     // 9B single guillemet
    plain("oe"),    // 9C
    left_out(),     // 9D
    accented('z'),  // 9E z caron
    accented('Y'),  // 9F Y diaeresis
    plain(" "),     // A0 no-break space
    left_out(),     // A1 inverted exclamation mark: the closing mark says it
    plain("c"),     // A2 cent
    plain("L"),     // A3 pound
    plain("$"),     // A4 currency sign
    plain("Y"),     // A5 yen
    plain("|"),     // A6 broken bar
    plain("SS"),    // A7 section sign
    left_out(),     // A8 diaeresis: an accent on nothing
    plain("(C)"),   // A9 copyright
    plain("a"),     // AA feminine ordinal
    plain("\""),    // AB guillemet
    plain("-"),     // AC not sign
    left_out(),     // AD soft hyphen
    plain("(R)"),   // AE registered
    left_out(),     // AF macron: an accent on nothing
    plain("deg"),   // B0 degree
    plain("+-"),    // B1 plus-minus
    plain("2"),     // B2 superscript two
    plain("3"),     // B3 superscript three
    plain("'"),     // B4 acute accent, often typed for an apostrophe
    plain("u"),     // B5 micro
    plain("P"),     // B6 pilcrow
    plain("*"),     // B7 middle dot
    left_out(),     // B8 cedilla: an accent on nothing
    plain("1"),     // B9 superscript one
    plain("o"),     // BA masculine ordinal
    plain("\""),    // BB guillemet
    plain("1/4"),   // BC
    plain("1/2"),   // BD
    plain("3/4"),   // BE
    left_out(),     // BF inverted question mark: the closing mark says it
    accented('A'),  // C0 A grave
    accented('A'),  // C1 A acute
    accented('A'),  // C2 A circumflex
    accented('A'),  // C3 A tilde
    accented('A'),  // C4 A diaeresis
    accented('A'),  // C5 A ring
    plain("AE"),    // C6
    accented('C'),  // C7 C cedilla
    accented('E'),  // C8 E grave
    accented('E'),  // C9 E acute
    accented('E'),  // CA E circumflex
    accented('E'),  // CB E diaeresis
    accented('I'),  // CC I grave
    accented('I'),  // CD I acute
    accented('I'),  // CE I circumflex
    accented('I'),  // CF I diaeresis
    accented('D'),  // D0 eth
    accented('N'),  // D1 N tilde
    accented('O'),  // D2 O grave
    accented('O'),  // D3 O acute
    accented('O'),  // D4 O circumflex
    accented('O'),  // D5 O tilde
    accented('O'),  // D6 O diaeresis
    plain("x"),     // D7 multiplication sign
    accented('O'),  // D8 O stroke
    accented('U'),  // D9 U grave
    accented('U'),  // DA U acute
    accented('U'),  // DB U circumflex
    accented('U'),  // DC U diaeresis
    accented('Y'),  // DD Y acute
    plain("TH"),    // DE thorn
    plain("ss"),    // DF sharp s
    accented('a'),  // E0 a grave
    accented('a'),  // E1 a acute
    accented('a'),  // E2 a circumflex
    accented('a'),  // E3 a tilde
    accented('a'),  // E4 a diaeresis
    accented('a'),  // E5 a ring
    plain("ae"),    // E6
    accented('c'),  // E7 c cedilla
    accented('e'),  // E8 e grave
    accented('e'),  // E9 e acute
    accented('e'),  // EA e circumflex
    accented('e'),  // EB e diaeresis
    accented('i'),  // EC i grave
    accented('i'),  // ED i acute
    accented('i'),  // EE i circumflex
    accented('i'),  // EF i diaeresis
    accented('d'),  // F0 eth
    accented('n'),  // F1 n tilde
    accented('o'),  // F2 o grave
    accented('o'),  // F3 o acute
    accented('o'),  // F4 o circumflex
    accented('o'),  // F5 o tilde
    accented('o'),  // F6 o diaeresis
    plain("/"),     // F7 division sign
    accented('o'),  // F8 o stroke
    accented('u'),  // F9 u grave
    accented('u'),  // FA u acute
    accented('u'),  // FB u circumflex
    accented('u'),  // FC u diaeresis
    accented('y'),  // FD y acute
    plain("th"),    // FE thorn
    accented('y'),  // FF y diaeresis
}};

// The characters 32..126, each standing for itself.
constexpr std::string_view kAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

}  // namespace

PrintCharacter print_character(unsigned char c) {
  if (c >= 128) return kUpperHalf[c - 128];
  if (c >= 32 && c <= 126) return plain(kAscii.substr(c - 32, 1));
  if (c == '\t' || c == '\r' || c == '\n') return plain(" ");
  return left_out();
}

std::string braille_print(std::string_view typed) {
  std::string written;
  written.reserve(typed.size());
  for (const char c : typed) {
    const PrintCharacter character = print_character(static_cast<unsigned char>(c));
    if (character.accented_letter != 0) {
      written += kAccentSign;
      written += character.accented_letter;
    } else {
      written += character.print;
    }
  }
  return written;
}

}  // namespace vellora
