#include "braille/text/numbers_punctuation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "braille/text/literary_passes.h"

namespace vellora {
namespace {

struct NumberCase {
  std::string print;
  std::string braille;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.print; }

class NumbersAndPunctuation : public testing::TestWithParam<NumberCase> {};

TEST_P(NumbersAndPunctuation, GiveBrailleAscii) {
  EXPECT_EQ(translate_numbers(GetParam().print), GetParam().braille);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumbersAndPunctuation,
    testing::Values(NumberCase{"Psalm 23", "Psalm #BC"}, NumberCase{"12345", "#ABCDE"}, NumberCase{"0", "#J"},
                    NumberCase{"1st", "#A;st"}, NumberCase{"A1B", "A#A;B"}, NumberCase{"3-4", "#C-D"},
                    NumberCase{"1-2 and 3", "#A-B and #C"}, NumberCase{"10:30", "#AJ3#CJ"},
                    NumberCase{"1/2", "#A/#B"}, NumberCase{"What?", "What8"},
                    NumberCase{"\"Hi.\" he said", "8Hi40 he said"}, NumberCase{"(twice)!", "7twice76"},
                    NumberCase{"a, b; c: d. e! f", "a1 b2 c3 d4 e6 f"}, NumberCase{"Op. 10", "Op4 #AJ"},
                    NumberCase{"", ""},
                    // Hyphen and apostrophe are not changed.
                    NumberCase{"it's well-known", "it's well-known"},
                    // Leading zeros are kept.
                    NumberCase{"007", "#JJG"},
                    // A thousands comma or decimal point between digits stays inside the number.
                    NumberCase{"1,000", "#A1JJJ"}, NumberCase{"1.5", "#A.E"}, NumberCase{"2,5.", "#B1E4"},
                    // Any number of digits.
                    NumberCase{"12345678901234567890", "#ABCDEFGHIJABCDEFGHIJ"},
                    // Only the number straight after "number-hyphen" goes without a number sign.
                    NumberCase{"3- and 25", "#C- and #BE"},
                    // A quotation mark at the very end, or before a closing brace, closes the
                    // quotation.
                    NumberCase{"\"end\"", "8end0"}, NumberCase{"{\"x\"}", "{8x0}"},
                    // Characters whose codes the passes once used for their marks are never taken
                    // for one: they are written in braille ASCII as any typed character is.
                    NumberCase{"\xA9 1999 \xA3\xA0\xA5", "7C7 #AIII L Y"}));

// `text` with "`" standing for the no-translation mark.
literary::Text with_marks(std::u16string_view text) {
  literary::Text marked(text);
  std::replace(marked.begin(), marked.end(), u'`', literary::kNoTranslateMark);
  return marked;
}

TEST(NumbersAndPunctuation, LeaveWhatFollowsTheNoTranslationMarkAlone) {
  // A digit run that the mark ends is a number of its own; a marked digit or sign stays print.
  literary::Text text = with_marks(u"1`2 `3`.");
  gdtwo_Numbers_Punct(text);
  gdtwo_Restore_Digits(text);
  EXPECT_EQ(text, with_marks(u"#A`#B `3`."));
}

}  // namespace
}  // namespace vellora
