/*
 * Checks the brackets that Notation_Draw_Tup draws for tuplet marks. Each test puts marks into bar
 * 4, then draw() prepares that bar, runs the drawing and hands back the lines recorded on picture
 * 1. These are compared with coordinates written out by hand or worked out by bracket(), which
 * gives four lines a mark: the two halves of the horizontal, then the two hooks. Marks have to be
 * in the score before draw() is called.
 */
#include "notation/tuplet_drawing.h"

#include "drawn_bar_fixture.h"

namespace vellora::test {
namespace {

class TupletDrawingTest : public DrawnBarTest {
 protected:
  // A mark in bar 4 (beats 140 wide, note area from 712) at the given beat and tick.
  ScoreEvent& mark(int32_t glyph, float span_code, int beat = 1, int tick = 0, int32_t staff_y = 1200) {
    return put(drawn_event(EventKind::Tuplet, beat, tick, span_code, 0, 0, glyph, staff_y), 4);
  }
  std::vector<ui::DrawLine> draw() {
    prepare_bar(4);
    Notation_Draw_Tup(ctx());
    return drawn<ui::DrawLine>(1);
  }
  // The bracket of a group starting at x0, line at y, members d apart, hooks towards `hook`.
  static std::vector<ui::DrawLine> bracket(double x0, double y, double w, double n, double hook,
                                           ui::Colour colour = ui::kBlack) {
    // The bracket ends at the last member, not at the end of the span. For a width of 70 and two
    // members, d and last are 35, c is 17.5 and g is 8.75, so the gap for the number runs from x0
    // + 8.75 to x0 + 26.25 and the right end is x0 + 45.
    const double d = w / n, last = w - d, c = last / 2, g = d / 4;
    const ui::Pen pen{1, colour};
    return {{x0 - 10, y, x0 + c - g, y, pen},
            {x0 + c + g, y, x0 + last + 10, y, pen},
            {x0 - 10, y, x0 - 10, y + hook, pen},
            {x0 + last + 10, y, x0 + last + 10, y + hook, pen}};
  }
};

TEST_F(TupletDrawingTest, TripletOfQuaversOverOneBeat) {
  mark('G', 10);
  const std::vector<ui::DrawLine> lines = draw();
  // The bracket runs from x0 - 10 to x0 + 35 and from x0 + 58.33 to x0 + 103.33, 40 above the number.
  expect_lines(lines, {{702, 1160, 747, 1160, {}},
                       {712 + 58.0 + 1.0 / 3, 1160, 712 + 103.0 + 1.0 / 3, 1160, {}},
                       {702, 1160, 702, 1110, {}},
                       {712 + 103.0 + 1.0 / 3, 1160, 712 + 103.0 + 1.0 / 3, 1110, {}}});
}

TEST_F(TupletDrawingTest, SizesSpansAndSides) {
  struct Case {
    int32_t glyph;
    float span_code;
    double width;  // of the span, in a bar of beats 140 wide
    double n;
    double hook;
  };
  const Case cases[] = {
      {'F', 8, 70, 2, -50},
      {'G', 10, 140, 3, -50},
      {'I', 10, 140, 4, -50},
      {'J', 12, 280, 5, -50},
      {'K', 10, 140, 6, -50},
      {'L', 12, 280, 7, -50},
      {'O', 10, 140, 8, -50},
      {'P', 12, 280, 9, -50},
      {'g', 10, 140, 3, 50},
      {'p', 8, 70, 9, 50},
      {'G', 12, 280, 3, -50},
      // A letter that is no digit counts as three.
      {'A', 10, 140, 3, -50},
      {'a', 8, 70, 3, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << char(c.glyph) << " span " << c.span_code);
    // All cases share one fixture, so the lines of the case before and its event in bar 4 have to
    // go first, or they would be counted again.
    picture(1).cls();
    score.count(0, 0, 4) = 0;
    mark(c.glyph, c.span_code, 2, 16, 300);
    // Beat 2 adds 140 and tick 16 a quarter of a beat, 35; the line lies 40 above the mark's
    // staff_y of 300.
    expect_lines(draw(), bracket(712 + 140 + 35, 260, c.width, c.n, c.hook));
  }
}

TEST_F(TupletDrawingTest, TwoMarksTwoBrackets) {
  mark('J', 10, 1, 0);
  mark('g', 8, 3, 32, 400);
  std::vector<ui::DrawLine> expected = bracket(712, 1160, 140, 5, -50);
  for (const ui::DrawLine& line : bracket(712 + 280 + 70, 360, 70, 3, 50)) expected.push_back(line);
  expect_lines(draw(), expected);
}

TEST_F(TupletDrawingTest, UnknownDigitNeverTakesThePreviousMarksNumberOrSpan) {
  mark('P', 12, 1, 0);
  mark('Z', 8, 3, 0);
  const std::vector<ui::DrawLine> lines = draw();
  // The first four lines belong to the nine over 280. The other four must show three members over
  // 70, so neither value was carried over.
  ASSERT_EQ(lines.size(), 8u);
  expect_lines({lines.begin() + 4, lines.end()}, bracket(712 + 280, 1160, 70, 3, -50));
}

TEST_F(TupletDrawingTest, SpanNoToolWritesHasNoBracket) {
  for (float span : {0.0f, 6.0f, 9.0f, 14.0f}) mark('G', span);
  EXPECT_TRUE(draw().empty());
}

TEST_F(TupletDrawingTest, HighlightedMarkKeepsItsBracketInTheHighlightColour) {
  drawing.tool.Highlight_Colour = 9;
  // A colour other than black shows that the plain mark takes the picture's own colour and that
  // the highlight colour does not outlast its mark.
  picture(1).graphics().ForeColor = 0x123456;
  ScoreEvent& m = mark('G', 10);
  m.Kind = EventKind::Tuplet | KindHighlight;
  mark('F', 8, 3);
  const std::vector<ui::DrawLine> lines = draw();
  std::vector<ui::DrawLine> expected = bracket(712, 1160, 140, 3, -50, ui::palette_colour(9));
  for (const ui::DrawLine& line : bracket(712 + 280, 1160, 70, 2, -50, 0x123456)) expected.push_back(line);
  expect_lines(lines, expected);
  EXPECT_EQ(picture(1).graphics().ForeColor, 0x123456u);
}

TEST_F(TupletDrawingTest, OnlyTupletMarksHaveBrackets) {
  // Both events carry letters that would give a bracket on a tuplet mark, so only their kind can
  // rule them out.
  put(drawn_event(EventKind::Note, 1, 0, 8, 60, 0, 'G', 1000), 4);
  put(drawn_event(EventKind::Expression, 1, 0, 0, 0, 0, 'g', 400), 4);
  EXPECT_TRUE(draw().empty());
}

TEST_F(TupletDrawingTest, PictureThatDoesNotExistDrawsNothing) {
  mark('G', 10);
  prepare_bar(4);
  // Asking for picture 40 must neither load it nor send the lines to picture 1 instead.
  reg.Draw_Line = 40;
  Notation_Draw_Tup(ctx());
  EXPECT_FALSE(drawing.stave_pictures.loaded(40));
  EXPECT_EQ(op_count(1), 0u);
}

}  // namespace
}  // namespace vellora::test
