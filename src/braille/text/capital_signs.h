#pragma once
// gdtwo_dsix: braille capital signs. A capital letter gets the capital sign "," before it; a word
// that begins with two or more capital letters gets the double capital sign ",," instead, up to
// its first letter that is not a capital. A word begins after a blank or a line feed only.
// Characters left as typed (after the no-translation mark) get no capital sign.

#include "braille/text/literary_text.h"

namespace vellora {

// Marks the capital letters of the working text, upper-cases it, and leaves it with a blank at its
// end.
void gdtwo_dsix(literary::Text& gdtwo_Text);

// Every occurrence of `find` (a capital letter) goes to lower case with `ins` before it.
literary::Text gdtwo_StrInsert(literary::Text text, const literary::Text& find, const literary::Text& ins);
// `ins` goes after the first character of every occurrence of `find`.
literary::Text gdtwo_StrInsert2(literary::Text text, const literary::Text& find, const literary::Text& ins);
// After every occurrence of `find` (a word start, the double capital sign, a letter and a capital
// sign), the capital signs of the letters that follow are removed.
literary::Text gdtwo_Capstr(literary::Text text, const literary::Text& find);

}  // namespace vellora
