#pragma once
// Numbers, quotation marks and punctuation of a literary text in braille ASCII. The number pass
// holds the digits of each number as marks that the capital and contraction passes leave alone;
// the digit restore turns them into the braille digits "A" to "J" at the end.

#include "braille/text/literary_text.h"

namespace vellora {

// Each run of digits becomes the number sign "#" and its digits, leading zeros kept; a decimal
// point or thousands comma between digits stays inside the number; a letter right after a number
// gets the letter sign; a number right after "number-hyphen" has no number sign of its own. Then
// quotation marks become opening "8" or closing "0" signs and , ; : . ! ( ) ? the lower signs
// 1 2 3 4 6 7 7 8. Characters after the no-translation mark keep their print form.
void gdtwo_Numbers_Punct(literary::Text& gdtwo_Text);

// Quotation marks become opening "8" or closing "0" signs and , ; : . ! ( ) ? the lower signs
// 1 2 3 4 6 7 7 8. A quotation mark closes before a blank, a lower sign, a line end, a closing brace
// or another punctuation mark; the end of the text is none of them. A character directly after
// `no_translate_mark` keeps its print form.
void put_punctuation_signs(literary::Text& text, char16_t no_translate_mark);

// Digit marks become "A" to "J", the letter sign ";", a decimal point ".", a thousands comma "1".
void gdtwo_Restore_Digits(literary::Text& gdtwo_Text);

}  // namespace vellora
