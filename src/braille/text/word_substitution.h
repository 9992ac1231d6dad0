#pragma once
// gdtwo_SubStr, the replace-all of the literary braille translator and of the rest of the program.
// A find string that begins or ends with a blank stands for a word edge: the blank may also be a
// capital sign, a line break, a lower punctuation sign or a brace, so that a contraction written
// once applies wherever the word stands. In the contraction pass the join mark after a sign joined
// to the next word stands for a leading blank as the capital sign does; the lower wordsigns and
// BY and TO, which take only blanks and line breaks, never follow a joined sign.

#include <string>
#include <string_view>

#include "braille/text/literary_text.h"

namespace vellora {

// Replaces every occurrence of Find in Text, in all the context forms of Find, by Repl; returns the
// result and leaves it in Text. An occurrence directly after "`" is left alone.
std::string gdtwo_SubStr(std::string& Text, std::string_view Find, std::string_view Repl);

namespace literary {

// What must follow a match for it to be replaced.
enum class Follow {
  Anything,
  // A letter or a cell an earlier row wrote: the match stands inside a word, not at its end.
  WordGoesOn,
  // The trailing blank of the find string is a blank, and after it a word begins with an upper
  // cell: a sign that is joined to the next word is joined only to a word.
  WordStarts,
};

struct Substitution {
  Text find;
  Text repl;
  Follow follow = Follow::Anything;
  // An occurrence directly after this unit is left alone.
  char16_t no_translate_mark = kNoTranslateMark;
};

// The replace-all on the passes' working text, with every context form.
void substitute_in_context(Text& text, const Substitution& substitution);

// The lower signs, in the order their forms are tried.
inline constexpr std::u16string_view kLowerSigns = u"1234678";

}  // namespace literary
}  // namespace vellora
