/*
 * Checks the in-place pass that raises letters to upper case and writes a comma before a lone
 * capital, or two before a word in capitals, with print cases run through one helper and marked
 * cells compared as text.
 */
#include "braille/text/capital_signs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vellora {
namespace {

std::string capitals(std::string_view print) {
  literary::Text text = literary::to_text(print);
  gdtwo_dsix(text);
  return literary::to_bytes(text);
}

struct CapitalCase {
  const char* print;
  const char* braille;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CapitalCase.
void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.print; }

class CapitalSigns : public testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalSigns, MarkCapitalLetters) { EXPECT_EQ(capitals(GetParam().print), GetParam().braille); }

// X-RAY and the quoted OK start or continue after punctuation, so each capital gets its own comma;
// the pass adds the closing blank even to empty print.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapitalSigns,
    testing::Values(CapitalCase{"HELLO World BiPlane UK", ",,HELLO ,WORLD ,BI,PLANE ,,UK "},
                    CapitalCase{"A", ",A "}, CapitalCase{"ABC", ",,ABC "}, CapitalCase{"AbC", ",AB,C "},
                    CapitalCase{"UK's", ",,UK'S "}, CapitalCase{"X-RAY", ",X-,R,A,Y "},
                    CapitalCase{"\"OK\" (NB)", "\",O,K\" (,N,B) "},
                    CapitalCase{"ONE\r\nTWO", ",,ONE\r\n,,TWO "}, CapitalCase{"a b", "A B "},
                    CapitalCase{"", " "}));

TEST(CapitalSigns, NeverGoIntoTextLeftAsTyped) {
  // "Key " then the braille signs "#A" and "BB" typed to be left alone ("`" stands for the mark).
  const auto with_marks = [](std::u16string_view text) {
    literary::Text marked(text);
    std::replace(marked.begin(), marked.end(), u'`', literary::kNoTranslateMark);
    return marked;
  };
  literary::Text text = with_marks(u"Key `#`A`B`B");
  gdtwo_dsix(text);
  // The marks stay in place and the marked capitals gain no comma, while the unmarked K does.
  EXPECT_EQ(text, with_marks(u",KEY `#`A`B`B "));
}

}  // namespace
}  // namespace vellora
