#include "braille/layout/measure_number.h"

#include <gtest/gtest.h>

#include "support/test_score.h"

namespace vellora {
namespace {

// Zero still gives one digit, J, while a negative number gives no letters.
TEST(MeasureNumber, UpperCellDigits) {
  const struct {
    long long number;
    const char* letters;
  } cases[] = {{1, "A"},     {9, "I"},       {10, "AJ"}, {20, "BJ"}, {99, "II"},
               {105, "AJE"}, {1000, "AJJJ"}, {0, "J"},   {-3, ""}};
  for (const auto& c : cases) EXPECT_EQ(upper_cell_digits(c.number), c.letters) << c.number;
}

TEST(MeasureNumber, SetMeasureNoWritesNumberLetters) {
  ui::PortSet ports;
  BrailleLayout layout{ports};
  layout.Number_In = 305;
  Set_Measure_No(layout);
  EXPECT_EQ(layout.Number_Letters, "CJE");
}

TEST(MeasureNumber, PageNumbersInLiteraryBraille) {
  EXPECT_EQ(literary_number_text(7), "#G");
  EXPECT_EQ(literary_number_text(12), "#AB");
  EXPECT_EQ(literary_number_text(100), "#AJJ");
}

TEST(MeasureNumber, BarNumberOffsetTakesTheLastEntryBeyondTheTable) {
  ScoreTables score;
  test::make_empty_score(score, 1, 4);
  // The bound is the highest index, so entry 3 exists. Bar 9 lies beyond it and takes that entry's
  // 7; a negative bar or an empty table gives 0.
  score.Bar_Number_Offset.redim({3});
  score.Bar_Number_Offset(2) = 5;
  score.Bar_Number_Offset(3) = 7;
  EXPECT_EQ(bar_number_offset(score, 2), 5);
  EXPECT_EQ(bar_number_offset(score, 9), 7);
  EXPECT_EQ(bar_number_offset(score, -1), 0);
  score.Bar_Number_Offset.redim({-1});
  EXPECT_EQ(bar_number_offset(score, 1), 0);
}

TEST(MeasureNumber, DecimalDigitCount) {
  EXPECT_EQ(decimal_digit_count(0), 1);
  EXPECT_EQ(decimal_digit_count(9), 1);
  EXPECT_EQ(decimal_digit_count(100), 3);
  EXPECT_EQ(decimal_digit_count(999), 3);
}

}  // namespace
}  // namespace vellora
