#include "braille/text/literary_passes.h"

#include <gtest/gtest.h>

#include <string>

#include "braille/text/title_translation.h"

namespace vellora {
namespace {

constexpr LiterarySettings kBothOn{.Grade_II_Braille = true, .Show_Capital_Signs = true};
constexpr LiterarySettings kBothOff{};

// Each character of `typed` preceded by the no-translation mark.
literary::Text left_as_typed(std::u16string_view typed) {
  literary::Text text;
  for (const char16_t c : typed) {
    text += literary::kNoTranslateMark;
    text += c;
  }
  return text;
}

struct LyricCase {
  const char* print;
  const char* braille;
};

void PrintTo(const LyricCase& c, std::ostream* os) { *os << c.print; }

class LyricChain : public testing::TestWithParam<LyricCase> {};

TEST_P(LyricChain, TranslatesWithCapitalsAndContractions) {
  EXPECT_EQ(translate_lyric_text(GetParam().print, kBothOn), GetParam().braille);
}

INSTANTIATE_TEST_SUITE_P(Cases, LyricChain,
                         testing::Values(LyricCase{"Our 2nd song.", ",\\R #B;ND S;G4 "},
                                         LyricCase{"the world,", "! _W1 "},
                                         // Punctuation at the end stays apart from a lower wordsign.
                                         LyricCase{"Let it be.", ",LET X BE4 "}, LyricCase{"his.", "HIS4 "},
                                         LyricCase{"in.", "IN4 "}, LyricCase{"was,", "WAS1 "},
                                         LyricCase{"were?", "W]E8 "}, LyricCase{"to.", "TO4 "},
                                         LyricCase{"go into!", "G 9TO6 "},
                                         // TO, BY and INTO join a following number as a following word.
                                         LyricCase{"to 5.", "6#E4 "}, LyricCase{"by 1999,", "0#AIII1 "},
                                         LyricCase{"up to 12 voices.", "UP 6#AB VOICES4 "},
                                         LyricCase{"into 3 parts.", "96#C \"PS4 "},
                                         // A closing quotation mark at the end of a phrase stays closing.
                                         LyricCase{"\"Hello\"", "8,HELLO0  "}, LyricCase{" ", " "}));

TEST(LyricChain, WithBothSettingsOffKeepsTheTypedCase) {
  EXPECT_EQ(translate_lyric_text("Hello, World 2.", kBothOff), "Hello1 World #B4 ");
}

// An accented letter is the accent sign (dot 4) and its letter: a capital takes its capital sign
// before the accent sign and counts in a word of capitals, the contractions never take the letter
// into a sign (P-E-R-E keeps its E R, which would otherwise be the ER sign), and the rest of the
// word is contracted as ever.
TEST(LiteraryChains, AnAccentedLetterIsTheAccentSignAndItsLetterAndNeverContracted) {
  struct Case {
    const char* print;
    LiterarySettings settings;
    const char* lyric;
  };
  const Case cases[] = {
      {"caf\xe9 na\xefve", kBothOff, "caf@e na@ive"},
      {"\xc9"
       "cole",
       kBothOff, "@Ecole"},
      {"\xc9"
       "cole",
       {.Show_Capital_Signs = true},
       ",@ECOLE"},
      {"CAF\xc9", {.Show_Capital_Signs = true}, ",,CAF@E"},
      {"\xc9T\xc9", {.Show_Capital_Signs = true}, ",,@ET@E"},
      {"p\xe8re", {.Grade_II_Braille = true}, "P@ERE"},
      {"pere", {.Grade_II_Braille = true}, "P]E"},
      {"the p\xe8re", kBothOn, "! P@ERE"},
      // A number before an accented letter takes the letter sign as before any letter.
      {"1\xe8re", kBothOff, "#A;@ere"},
      {"Stra\xdf"
       "e",
       kBothOff, "Strasse"},
  };
  for (const Case& c : cases) {
    std::string lyric = translate_lyric_text(c.print, c.settings);
    while (!lyric.empty() && lyric.back() == ' ') lyric.pop_back();
    EXPECT_EQ(lyric, c.lyric) << c.print;
  }
  // A title written in red keeps the accented letter as typed, but in braille: no capital sign.
  EXPECT_EQ(
      translate_title_text(collect_title_text(ui::plain_rich_text("\xc9", {.colour = ui::kRed})), kBothOn),
      "@E\r\n  ");
  EXPECT_EQ(translate_numbers("\xc9tude 2"), "@Etude #B");
}

TEST(TitleChain, TranslatesAndDropsTheMarks) {
  EXPECT_EQ(translate_title_text(literary::to_text("Op. 10"), kBothOff), "Op4 #AJ");
  EXPECT_EQ(translate_title_text(literary::to_text("The Lord is my Shepherd\r\n"), kBothOn),
            ",! ,\"L IS MY ,%EPH]D\r\n  ");
  EXPECT_EQ(translate_title_text({}, kBothOn), "");
}

TEST(TitleChain, LeavesMarkedCharactersAsTyped) {
  literary::Text text = u"Key ";
  text += left_as_typed(u"#A, 12.");
  text += u" in C";
  EXPECT_EQ(translate_title_text(text, kBothOff), "Key #A, 12. in C");
  // Upper-cased with the passes on, but given no capital sign and no contraction.
  text = left_as_typed(u"sing ") + u"sing";
  EXPECT_EQ(translate_title_text(text, kBothOn), "SING S+  ");
}

}  // namespace
}  // namespace vellora
