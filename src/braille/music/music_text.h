#pragma once
// Text work on a bar's braille and on the print texts the bar carries (expressions, rehearsal marks,
// multi-measure rests).

#include <string>
#include <string_view>

namespace vellora::music {

// Replaces every occurrence of `find` in `text` by `repl`, left to right, the search going on at
// the start of each replacement. An occurrence directly after a grave (the no-translation mark) is
// left alone. An empty `find`, or `repl` equal to `find`, changes nothing.
void replace_all(std::string& text, std::string_view find, std::string_view repl);

// The numbers and punctuation of a print text in literary braille, with no capital signs and no
// contractions: each run of digits becomes the number sign and upper-cell digits ("12" is "#AB"),
// a letter right after a number takes the letter sign (";"), a number right after a number and a
// hyphen takes no number sign, quotation marks become "8" (opening) and "0" (closing, before a
// blank), and , ; : . ! ( ) ? become 1 2 3 4 6 7 7 8. A character after a grave keeps its print
// form. Every character is first written as the braille can (braille/text/print_characters.h).
std::string literary_numbers_and_punctuation(std::string_view text);

}  // namespace vellora::music
