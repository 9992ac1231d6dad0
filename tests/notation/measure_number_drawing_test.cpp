/*
 * Checks the measure number drawn for a bar: its digits, place, font and colour, and the cases
 * where it is left out or fails. Each test sets the first bar number or the offset table, and the
 * fixture then draws one bar and gathers the texts from both stave pictures. The expected number
 * is the first bar number plus the bar's place in the whole score less one, plus the bar's offset.
 */
#include "notation/measure_number_drawing.h"

#include "drawn_bar_fixture.h"

namespace vellora::test {
namespace {

class MeasureNumberTest : public DrawnBarTest {
 protected:
  MeasureNumberTest() {
    // Four bars a page (two system lines of one stave) on three pages.
    make_empty_score(drawing.score, 1, 4, 2);
  }
  // Clears both pictures before drawing, so after a throw an operation count of zero means that
  // the failed call itself drew nothing. Bars 1 and 2 draw in picture 0, bars 3 and 4 in picture
  // 1.
  std::vector<ui::DrawText> draw(int page, int bar) {
    picture(0).cls();
    picture(1).cls();
    prepare_bar(bar, 0, page);
    Notation_Draw_Bar_Number(ctx());
    std::vector<ui::DrawText> texts = drawn<ui::DrawText>(0);
    for (const ui::DrawText& text : drawn<ui::DrawText>(1)) texts.push_back(text);
    return texts;
  }
};

TEST_F(MeasureNumberTest, NumbersInSmallDigits) {
  struct Case {
    const char* first;
    int page;
    int bar;
    const char* text;
  };
  // With first number 1, bar 4 of page 2 is 1 + 2 * 4 + 4 - 1 = 12, printed "EF". Text that is no
  // number counts as 0, and " 12x" as 12.
  const Case cases[] = {
      {"1", 0, 2, "F"},    {"1", 2, 4, "EF"},  {"1", 1, 2, "K"},     {"0", 0, 2, "E"},  {"-1", 0, 2, "R"},
      {"99", 0, 2, "ERR"}, {"abc", 0, 2, "E"}, {" 12x", 0, 4, "EJ"}, {"8", 1, 4, "EJ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.first << "\" page " << c.page << " bar " << c.bar);
    drawing.doc.First_Bar_Number = c.first;
    const std::vector<ui::DrawText> texts = draw(c.page, c.bar);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].x, 660);
    EXPECT_EQ(texts[0].y, -300);
  }
}

TEST_F(MeasureNumberTest, PrintsInThePicturesFontAndColour) {
  ui::Graphics& g = picture(1).graphics();
  g.Font = ui::FontSpec{.name = "Vellora", .size = 20};
  g.ForeColor = 0x00FF00;
  const std::vector<ui::DrawText> texts = draw(0, 4);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font, (ui::FontSpec{.name = "Vellora", .size = 20}));
  EXPECT_EQ(texts[0].colour, 0x00FF00u);
  EXPECT_EQ(texts[0].text, "I");
}

TEST_F(MeasureNumberTest, MultiMeasureRestsBeforeABarAddToItsNumber) {
  score.Bar_Number_Offset.redim({6});
  // Offsets are not summed along the score: bar 6 takes its own 7 and not also the 3 of bar 5.
  score.Bar_Number_Offset(6) = 7;
  score.Bar_Number_Offset(5) = 3;
  EXPECT_EQ(draw(1, 2)[0].text, "EG");  // bar 6: 6 + 7
  EXPECT_EQ(draw(0, 4)[0].text, "I");   // bar 4: 4 + 0
  // A bar beyond the offset table takes the table's last entry.
  EXPECT_EQ(draw(2, 2)[0].text, "EL");  // bar 10: 10 + 7
}

TEST_F(MeasureNumberTest, NumberBelowZeroPrintsNothing) {
  // Bar 2 gets -5 + 2 - 1 = -4. Zero is still printed, as the "-1" case above shows.
  drawing.doc.First_Bar_Number = "-5";
  EXPECT_TRUE(draw(0, 2).empty());
}

TEST_F(MeasureNumberTest, OffsetTableWithNoEntryPrintsNothing) {
  score.Bar_Number_Offset.redim({-1});
  EXPECT_THROW(draw(0, 2), Failure);
  EXPECT_EQ(op_count(0) + op_count(1), 0u);
}

TEST_F(MeasureNumberTest, NumberBeyondAnyMeasureFailsWithoutPrinting) {
  // The first value fits a double but no integer type, the second overflows even a double.
  for (const char* first : {"1e300", "1e999"}) {
    drawing.doc.First_Bar_Number = first;
    EXPECT_THROW(draw(0, 2), Failure);
    EXPECT_EQ(op_count(0) + op_count(1), 0u);
  }
}

}  // namespace
}  // namespace vellora::test
