// Time, key and tempo signs, the cells of notes and rests, and the literary numbers of music texts.

#include <gtest/gtest.h>

#include "braille/music/music_signs.h"
#include "braille/music/music_text.h"
#include "braille/music/time_key_tempo_signs.h"
#include "support/test_braille_model.h"

namespace vellora {
namespace {

TEST(TimeSignature, NumeratorInUpperDigitsDenominatorInLowerDigits) {
  struct Case {
    int numerator, denominator;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {3, 4, "#C", "4"}, {6, 8, "#F", "8"},     {12, 16, "#AB", "16"}, {2, 2, "#B", "2"},   {3, 2, "#C", "2"},
      {5, 3, "#E", "3"}, {32, 32, "#CB", "32"}, {10, 4, "#AJ", "4"},   {20, 8, "#BJ", "8"}, {1, 1, "#A", "1"},
  };
  test::TestBrailleModel model;
  for (const Case& c : cases) {
    model.layout.Time_Sig_Num = static_cast<int16_t>(c.numerator);
    model.layout.Time_Sig_Den = static_cast<int16_t>(c.denominator);
    Braille_Time_Sig(model.braille_music_context());
    EXPECT_EQ(model.braille_music.Time_Sig_Upper, c.upper) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(model.braille_music.Time_Sig_Lower, c.lower) << c.numerator << "/" << c.denominator;
  }
}

TEST(KeySignature, ThreeAccidentalsWrittenOutThenNumbered) {
  const std::pair<int, const char*> cases[] = {
      {1, "%"},  {2, "%%"},   {3, "%%%"},  {4, "#D%"},  {5, "#E%"},  {7, "#G%"},
      {-1, "<"}, {-3, "<<<"}, {-4, "#D<"}, {-6, "#F<"}, {-7, "#G<"},
  };
  test::TestBrailleModel model;
  for (const auto& [key, sign] : cases) {
    Braille_Key_Sig(model.braille_music_context(), key);
    EXPECT_EQ(model.braille_music.Key_Sig_Braille, sign) << key;
  }
  // No key leaves the sign as it was: the callers write a return to no key themselves.
  Braille_Key_Sig(model.braille_music_context(), 0);
  EXPECT_EQ(model.braille_music.Key_Sig_Braille, "#G<");
}

TEST(MetronomeMark, QuarterEqualsNumber) {
  test::TestBrailleModel model;
  const std::pair<int, const char*> cases[] = {
      {120, "?7#ABJ"}, {96, "?7#IF"}, {60, "?7#FJ"}, {100, "?7#AJJ"}};
  for (const auto& [tempo, sign] : cases) {
    Braille_Tempo(model.braille_music_context(), tempo);
    EXPECT_EQ(model.braille_music.Tempo_Braille, sign) << tempo;
  }
}

TEST(NoteCells, ValueGroupsShareCells) {
  using music::Braille_Note_Cell;
  // Each cell stands for two values: eighth and 128th, quarter and 64th, half and 32nd, whole and 16th.
  const struct {
    char letter;
    double code;
    const char* cell;
  } cases[] = {
      {'C', 8, "D"},   {'B', 9, "J"},   {'C', 1, "D"},    {'C', 10, "?"}, {'D', 11.5, ":"},  {'E', 2, "$"},
      {'F', 10, "]"},  {'G', 10, "\\"}, {'A', 3.75, "["}, {'B', 10, "W"}, {'C', 12, "N"},    {'G', 13, "R"},
      {'B', 5.5, "T"}, {'C', 14, "Y"},  {'E', 6, "&"},    {'F', 7, "="},  {'G', 15.75, "("}, {'A', 14, "!"},
      {'B', 6, ")"},   {'R', 8, "X"},   {'R', 10, "V"},   {'R', 4, "U"},  {'R', 14, "M"},    {'\0', 6, "M"},
      {'C', 0, ""},    {'C', 1.5, ""},  {'C', 16, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Braille_Note_Cell(c.letter, c.code), c.cell) << c.letter << c.code;
}

TEST(MusicText, NumbersAndPunctuationWithoutContractions) {
  using music::literary_numbers_and_punctuation;
  const std::pair<const char*, const char*> cases[] = {
      {"12", "#AB"},
      {"0", "#J"},
      {"007", "#JJG"},
      {"1st", "#A;st"},
      {"A1B", "A#A;B"},
      {"3-4", "#C-D"},
      {"1-2 and 3", "#A-B and #C"},
      {"10:30", "#AJ3#CJ"},
      {"What?", "What8"},
      {"(twice)!", "7twice76"},
      {"cresc.", "cresc4"},
      {"1`2", "#A`#B"},
      {"`1", "`1"},
      {"", ""},
      {"say \"Hi.\" now", "say 8Hi40 now"},
      // A quotation mark closes before a word edge or a punctuation mark; the end of the text is
      // no word edge. After the grave, quotation and punctuation marks keep their print form.
      {"\"A\" \"B\"", "8A0 8B8"},
      {"\"A\",", "8A01"},
      {"\"A\"}", "8A0}"},
      {"a`\"b`,", "a`\"b`,"},
      {"12345678901234567890", "#ABCDEFGHIJABCDEFGHIJ"},
  };
  for (const auto& [text, braille] : cases)
    EXPECT_EQ(literary_numbers_and_punctuation(text), braille) << text;
}

TEST(MusicText, ReplacementLeavesOccurrencesAfterTheGrave) {
  std::string text = "\x18?`\x18?\x18\x18";
  music::replace_all(text, "\x18", "8");
  EXPECT_EQ(text, "8?`\x18?88");
  std::string unchanged = "abc";
  music::replace_all(unchanged, "", "x");
  music::replace_all(unchanged, "b", "b");
  EXPECT_EQ(unchanged, "abc");
  std::string growing = "aa";
  music::replace_all(growing, "a", "aa");  // a replacement holding its find string ends
  EXPECT_EQ(growing, "aaaa");
}

}  // namespace
}  // namespace vellora
