#pragma once
// Typed print as the braille can write it. What a user types into lyrics, the title page, stave
// names, expressions and rehearsal marks, or what a file brings into them, is Windows-1252 text;
// braille ASCII has the characters 32 to 126 only, and the braille strings carry control codes of
// their own as marks (the page end, the colour pairs, the layout's fillers). Every print character
// is written here in braille ASCII, so none reaches the braille that the code cannot show, and none
// can stand for a mark:
// - a letter with an accent or another mark (é, ñ, ç, ø, š) is the accent sign, dot 4 ("@"),
//   before its plain letter, as literary braille writes the accented letters of foreign words; it
//   never becomes part of a contraction. The ligatures æ and œ and the sharp s are written as
//   their letters (ae, oe, ss), thorn as th.
// - curly quotation marks, low quotation marks and guillemets are the plain quotation marks, the
//   dashes a hyphen or two, the ellipsis three full stops, the no-break space a blank, the
//   superscript digits and the fractions their digits; the literary translation then writes them
//   as it writes those. The remaining symbols are spelt in letters or the nearest plain sign.
// - a tab or a line end is a blank; every other control code, the soft hyphen and the codes
//   Windows-1252 leaves undefined are left out.

#include <string>
#include <string_view>

namespace vellora {

// How one character of print is written: an accented letter (accented_letter is its plain
// letter, in its case), or the print characters, all of them within 32..126, that stand for it
// (none: the character is left out).
struct PrintCharacter {
  char accented_letter = 0;
  std::string_view print;
};
PrintCharacter print_character(unsigned char c);

// The accent sign of literary braille: dot 4.
inline constexpr char kAccentSign = '@';

// The text with every character as print_character writes it, an accented letter as the accent
// sign and its letter: braille ASCII only.
std::string braille_print(std::string_view typed);

}  // namespace vellora
