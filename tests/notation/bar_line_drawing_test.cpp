// Special bar lines and first- and second-time brackets.

#include "notation/bar_line_drawing.h"

#include <gtest/gtest.h>

#include "notation/event_colour.h"
#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

using Dot = std::pair<double, double>;

// Each test builds on draw_one, which leaves one event in the bar under test, so whatever the
// picture holds afterwards came from that event alone.
class BarLineTest : public NotationTest {
 protected:
  // Wipes all the pictures and sets the bar's event count to zero before putting the event, so
  // neither strokes nor events of an earlier case in a loop reach the next comparison.
  void draw_one(const ScoreEvent& e, int bar, int stave = 0) {
    for (int i = 0; i < drawing.stave_pictures.count(); ++i) picture(i).cls();
    drawing.score.count(0, stave, bar) = 0;
    put(e, stave, bar);
    draw(bar, stave);
  }
  // Checks radius and pen width while it gathers the centres, so a case needs to list only where
  // its dots stand.
  std::vector<Dot> dots(int index = 1) {
    std::vector<Dot> found;
    for (const ui::DrawArc& a : circles(index)) {
      EXPECT_EQ(a.radius, 1);
      EXPECT_EQ(a.pen.width, 1);
      found.emplace_back(a.cx, a.cy);
    }
    return found;
  }
};

ScoreEvent bar_line(int beat, int tick, int16_t value, int16_t kind = EventKind::BarLine, int32_t part = 0) {
  return glyph_event(kind, beat, tick, 0, 0, 0, value, 0, part);
}

TEST_F(BarLineTest, BarLineShapesAndPlaces) {
  struct Case {
    const char* name;
    int bar, beat, tick;
    int16_t value;
    std::vector<Drawn> lines;
    std::vector<Dot> dots;
  };
  // Beats are 140 wide from x 712 in bar 4, so beat 3 gives 712 + 2 * 140 = 992 and beat 4 tick 32
  // gives 712 + 420 + 70 = 1202. The stroke at that x is listed first, its companion stands 4 to
  // one side, and repeat dots lie 4 beyond the companion, 50 above and below the mid-height 700.
  const Case cases[] = {
      {"repeat start on the frame's bar line",
       4,
       0,
       0,
       RptSBar,
       {{662, 500, 662, 900, 3}, {666, 500, 666, 900, 1}},
       {{670, 650}, {670, 750}}},
      {"repeat start after the line-start signs",
       3,
       0,
       0,
       RptSBar,
       {{115, 500, 115, 900, 3}, {119, 500, 119, 900, 1}},
       {{123, 650}, {123, 750}}},
      {"repeat end at the bar's end",
       3,
       4,
       64,
       RptEBar,
       {{660, 500, 660, 900, 3}, {656, 500, 656, 900, 1}},
       {{652, 650}, {652, 750}}},
      {"double bar", 4, 3, 0, DblBar, {{992, 500, 992, 900, 1}, {988, 500, 988, 900, 1}}, {}},
      {"end bar", 4, 4, 32, EndBar, {{1202, 500, 1202, 900, 3}, {1198, 500, 1198, 900, 1}}, {}},
      {"no bar line of that type", 4, 2, 0, 250, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw_one(bar_line(c.beat, c.tick, c.value), c.bar);
    EXPECT_EQ(lines(), c.lines);
    EXPECT_EQ(dots(), c.dots);
    // The strokes of width 3 must not leave their width behind for whatever is drawn next on this
    // picture.
    EXPECT_EQ(picture().graphics().DrawWidth, 1);
  }
}

TEST_F(BarLineTest, ColourOfABarLine) {
  drawing.settings.Show_Parts = true;
  struct Case {
    int16_t kind;
    int32_t part;
    ui::Colour colour;
  };
  // The first case has both a highlight and part 1, and expects the highlight's colour to win;
  // part 0 stays black although parts are shown.
  const Case cases[] = {
      {EventKind::BarLine | KindHighlight, 1, ui::palette_colour(10)},
      {EventKind::BarLine, 1, kUpperPartColour},
      {EventKind::BarLine, 2, ui::palette_colour(13)},
      {EventKind::BarLine, 0, ui::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " part " << c.part);
    // A repeat end draws both lines and dots, so both branches of the loop below have something to
    // check.
    draw_one(bar_line(2, 0, RptEBar, c.kind, c.part), 4);
    // Without this, a picture with no operations would pass the colour loop unchecked.
    ASSERT_FALSE(ops().empty());
    for (const ui::DrawOp& op : ops()) {
      if (const auto* l = std::get_if<ui::DrawLine>(&op)) {
        EXPECT_EQ(l->pen.colour, c.colour);
      }
      if (const auto* a = std::get_if<ui::DrawArc>(&op)) {
        EXPECT_EQ(a->pen.colour, c.colour);
      }
    }
    EXPECT_EQ(picture().graphics().ForeColor, ui::kBlack);
  }
}

TEST_F(BarLineTest, VoltaBracketsItsBarOnTheFirstStave) {
  struct Case {
    const char* name;
    int beat;
    int16_t value;
    double x;
    std::vector<Printed> label;
  };
  // The label stands at 712 + (beat - 1) * 140, so beat 0 gives 572. The bracket starts 48 left of
  // that, ends at the bar's right edge 712 + 4 * 140 = 1272, and is drawn even when the value has
  // no label.
  const Case cases[] = {
      {"second time", 1, SecondTime, 712, {{712, -550, "F."}}},
      {"first time", 2, FirstTime, 852, {{852, -550, "E."}}},
      {"at beat 0, one beat before the notes", 0, FirstTime, 572, {{572, -550, "E."}}},
      {"no number", 1, 7, 712, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw_one(glyph_event(EventKind::Volta, c.beat, 0, 0, 0, 0, c.value, 0), 4);
    EXPECT_EQ(lines(),
              (std::vector<Drawn>{
                  {c.x - 48, 0, 1272, 0, 1}, {c.x - 48, 0, c.x - 48, 200, 1}, {1272, 0, 1272, 200, 1}}));
    EXPECT_EQ(texts(), c.label);
  }
}

TEST_F(BarLineTest, VoltaTakesTheHighlightButNoPartColour) {
  drawing.settings.Show_Parts = true;
  // The cast is needed because OR promotes to int, and a braced list in a range-for must have one
  // element type.
  for (int16_t kind : {EventKind::Volta, static_cast<int16_t>(EventKind::Volta | KindHighlight)}) {
    SCOPED_TRACE(kind);
    draw_one(glyph_event(kind, 1, 0, 0, 0, 0, FirstTime, 0, 1), 4);
    const ui::Colour expected = kind == EventKind::Volta ? ui::kBlack : ui::palette_colour(10);
    for (const ui::DrawText& text : text_ops()) EXPECT_EQ(text.colour, expected);
    for (const ui::DrawOp& op : ops()) {
      if (const auto* l = std::get_if<ui::DrawLine>(&op)) {
        EXPECT_EQ(l->pen.colour, expected);
      }
    }
    EXPECT_EQ(picture().graphics().ForeColor, ui::kBlack);
  }
}

TEST_F(BarLineTest, VoltaOnALowerStaveDrawsNothing) {
  make_page(2);
  draw_one(glyph_event(EventKind::Volta, 1, 0, 0, 0, 0, FirstTime, 0), 4, 1);
  EXPECT_TRUE(ops(3).empty());
  // The same event on stave 0 does draw, which shows that the stave alone kept the lower picture
  // empty.
  draw_one(glyph_event(EventKind::Volta, 1, 0, 0, 0, 0, FirstTime, 0), 4, 0);
  EXPECT_EQ(texts(2), (std::vector<Printed>{{712, -550, "E."}}));
}

}  // namespace
}  // namespace vellora::test
