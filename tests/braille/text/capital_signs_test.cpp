#include "braille/text/capital_signs.h"

#include <gtest/gtest.h>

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

void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.print; }

class CapitalSigns : public testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalSigns, MarkCapitalLetters) { EXPECT_EQ(capitals(GetParam().print), GetParam().braille); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CapitalSigns,
    testing::Values(CapitalCase{"HELLO World BiPlane UK", ",,HELLO ,WORLD ,BI,PLANE ,,UK "},
                    CapitalCase{"A", ",A "}, CapitalCase{"ABC", ",,ABC "}, CapitalCase{"AbC", ",AB,C "},
                    CapitalCase{"UK's", ",,UK'S "}, CapitalCase{"X-RAY", ",X-,R,A,Y "},
                    CapitalCase{"\"OK\" (NB)", "\",O,K\" (,N,B) "},
                    CapitalCase{"ONE\r\nTWO", ",,ONE\r\n,,TWO "}, CapitalCase{"a b", "A B "},
                    CapitalCase{"", " "}));

TEST(CapitalSigns, NeverGoIntoTextLeftAsTyped) {
  using literary::kNoTranslateMark;
  // "Key " then the braille signs "#A" and "BB" typed to be left alone.
  literary::Text text = u"Key ";
  for (const char16_t c : std::u16string_view(u"#ABB")) {
    text += kNoTranslateMark;
    text += c;
  }
  gdtwo_dsix(text);
  literary::Text expected = u",KEY ";
  for (const char16_t c : std::u16string_view(u"#ABB")) {
    expected += kNoTranslateMark;
    expected += c;
  }
  expected += u" ";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace vellora
