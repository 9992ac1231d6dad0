#pragma once
// The literary braille translator: the passes over one working text in their fixed order. The
// number pass runs first, so digits are marks while the capital and contraction passes run; the
// capital signs come before the contractions, which use them as word edges; the digit restore
// runs last, so the braille digits are never taken for letters.

#include <string>
#include <string_view>

#include "braille/text/literary_text.h"

namespace vellora {

// The two settings that switch passes on, read when the chain runs.
struct LiterarySettings {
  bool Grade_II_Braille = false;
  bool Show_Capital_Signs = false;
};

// Each takes typed print, which it writes as the braille can (braille/text/print_characters.h):
// the result holds braille ASCII and, in a title, line ends.

// A title page: `marked` holds kNoTranslateMark before every character that is to be left as
// typed; the marks are gone from the result.
std::string translate_title_text(literary::Text marked, const LiterarySettings& settings);

// A lyric phrase. Punctuation at its end is contracted in place, so a lower wordsign never touches
// it ("be." stays "BE4"); the result then ends with that sign and one blank. A single blank comes
// back unchanged.
std::string translate_lyric_text(std::string_view text, const LiterarySettings& settings);

// Numbers and punctuation only: the texts the braille music writes (stave names, expressions,
// numbers).
std::string translate_numbers(std::string_view text);

}  // namespace vellora
