#include "print/bar_line_printing.h"

#include "notation/bar_line_drawing.h"
#include "printed_bar_fixture.h"

namespace vellora::test {
namespace {

class BarLinePrintingTest : public PrintedBarTest {
 protected:
  // Prints a bar-line event of `kind` and `value` at (beat, tick) of `bar`.
  void print_bar_line(int bar, int16_t kind, int32_t value, int beat, int tick = 0, int32_t flags = 0) {
    prepare_bar(bar);
    load_event(drawn_event(kind, beat, tick, 0, value, flags));
    Notation_Draw_Bar_Line_Print(print_ctx(), reg.drawn);
  }
};

// The strokes of each bar-line value at x, and its dots: thick strokes with the medium pen, thin
// strokes and dots with the thin pen, from the top to the bottom stave line of the row.
TEST_F(BarLinePrintingTest, EachValuePrintsItsStrokesAndDots) {
  struct Case {
    int32_t value;
    bool thick;
    double thin_dx;
    double dots_dx;  // 0: no dots
  };
  const Case cases[] = {
      {DblBar, false, -4, 0}, {RptEBar, true, -4, -8}, {RptSBar, true, 4, 8}, {EndBar, true, -4, 0}};
  const double x = 135 + 131.25 + 131.25 / 4;  // beat 2, tick 16 of bar 3
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    clear_sheet();
    // Highlighted and of the upper part, with the parts shown: the sheet has no colours.
    drawing.settings.Show_Parts = true;
    print_bar_line(3, EventKind::BarLine | KindHighlight, c.value, 2, 16, 1);
    const double top = row_top() + 500;
    const double bottom = row_top() + 900;
    expect_lines(printed<ui::DrawLine>(), {{x, top, x, bottom, c.thick ? medium() : thin()},
                                           {x + c.thin_dx, top, x + c.thin_dx, bottom, thin()}});
    std::vector<ui::DrawArc> dots;
    if (c.dots_dx != 0)
      dots = {{x + c.dots_dx, row_top() + 650, 1, 0, 0, 1, thin()},
              {x + c.dots_dx, row_top() + 750, 1, 0, 0, 1, thin()}};
    EXPECT_EQ(printed<ui::DrawArc>(), dots);
    EXPECT_EQ(printer.DrawWidth, drawing.settings.Pen_Thin);
  }
}

TEST_F(BarLinePrintingTest, OtherValuePrintsNothingAndLeavesThePen) {
  printer.DrawWidth = 7;
  print_bar_line(3, EventKind::BarLine, 200, 2);
  EXPECT_EQ(printed_count(), 0u);
  EXPECT_EQ(printer.DrawWidth, 7);
}

// A time no beat can be measured in is reported once under the printer's name, with nothing
// printed at the bar's left.
TEST_F(BarLinePrintingTest, UnmeasurableTimeIsReported) {
  prepare_bar(3);
  drawing.layout.Time_Sig_Den = 0;  // no note value
  load_event(drawn_event(EventKind::BarLine, 2, 0, 0, EndBar));
  Notation_Draw_Bar_Line_Print(print_ctx(), reg.drawn);
  EXPECT_EQ(printed_count(), 0u);
  const std::vector<std::string> messages = drawing.dialogs.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Notation_Draw_Bar_Line_Print"), std::string::npos);
}

// At beat 0 a bar line stands on the row's middle bar line when the bar has no signs at its start,
// and 20 before its notes when it has; an end and a start repeat at one x face each other.
TEST_F(BarLinePrintingTest, BeatZeroAndRepeatsBackToBack) {
  struct Case {
    int bar;
    int32_t value;
    double x;
    double thin_x;
  };
  const Case cases[] = {{4, RptSBar, 662, 666}, {3, RptSBar, 115, 119}, {4, RptEBar, 662, 658}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    clear_sheet();
    print_bar_line(c.bar, EventKind::BarLine, c.value, 0);
    const std::vector<ui::DrawLine> lines = printed<ui::DrawLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x1, c.x);
    EXPECT_EQ(lines[1].x1, c.thin_x);
  }
}

// The screen draws the same strokes 3 and 1 pixels wide, in the highlight colour for the event
// under the cursor; the sheet uses its pens and its own colour.
TEST_F(BarLinePrintingTest, DiffersFromTheScreenInPensAndColour) {
  print_bar_line(3, EventKind::BarLine | KindHighlight, RptEBar, 2);
  Notation_Draw_Bar_Line(ctx(), reg.drawn);
  const std::vector<ui::DrawLine> screen = drawn<ui::DrawLine>(reg.Draw_Line);
  const std::vector<ui::DrawLine> sheet_lines = printed<ui::DrawLine>();
  ASSERT_EQ(screen.size(), 2u);
  ASSERT_EQ(sheet_lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(sheet_lines[i].x1, screen[i].x1);
    EXPECT_EQ(sheet_lines[i].y1, screen[i].y1 + row_top());
    EXPECT_NE(screen[i].pen.colour, ui::kBlack);
  }
  EXPECT_EQ(screen[0].pen.width, 3);
  EXPECT_EQ(screen[1].pen.width, 1);
  EXPECT_EQ(sheet_lines[0].pen, medium());
  EXPECT_EQ(sheet_lines[1].pen, thin());
}

class MeasureNumberPrintingTest : public PrintedBarTest {
 protected:
  // Two pages of 8 bars a stave.
  MeasureNumberPrintingTest() { make_empty_score(drawing.score, 1, 8, 1); }
  std::vector<ui::DrawText> print_number(int page, int bar, int row) {
    clear_sheet();
    reg.Current_Page = static_cast<int16_t>(page);
    reg.Draw_Stave = 0;
    reg.Draw_Bar = static_cast<int16_t>(bar);
    reg.Draw_Line = static_cast<int16_t>(row);
    Notation_Draw_Bar_Number_Print(print_ctx());
    return printed<ui::DrawText>();
  }
};

TEST_F(MeasureNumberPrintingTest, NumbersAboveTheRowsMiddleBarLine) {
  struct Case {
    const char* first_bar_number;
    int page, bar, row;
    int16_t offset_of_last_bar;
    const char* text;
  };
  const Case cases[] = {
      {"1", 0, 2, 0, 0, "F"},   // bar 2, above the first row
      {"1", 1, 4, 1, 0, "EF"},  // 8 bars before it: 12
      {"", 0, 2, 0, 0, "E"},    // no first number: one lower
      {"-1", 0, 2, 0, 0, "R"},  // 0
      {"1", 1, 4, 2, 3, "EJ"},  // a bar past the offsets takes the last one: 15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    drawing.doc.First_Bar_Number = c.first_bar_number;
    score.Bar_Number_Offset.redim({4});
    score.Bar_Number_Offset(4) = c.offset_of_last_bar;
    const std::vector<ui::DrawText> texts = print_number(c.page, c.bar, c.row);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].x, 660);
    EXPECT_EQ(texts[0].y, c.row * 1400 - 300);
    EXPECT_EQ(texts[0].font, printer.Font);
  }
}

TEST_F(MeasureNumberPrintingTest, NumberBelowZeroPrintsNothing) {
  drawing.doc.First_Bar_Number = "-5";
  EXPECT_TRUE(print_number(0, 2, 0).empty());
}

}  // namespace
}  // namespace vellora::test
