#include "notation/hairpin_drawing.h"

#include "drawn_bar_fixture.h"
#include "notation/part_colour.h"
#include "support/hairpin_expected.h"

namespace vellora::test {
namespace {

class HairpinDrawingTest : public DrawnBarTest {
 protected:
  // A marker of `kind` with the end x and centre height the hairpin tool gives both markers.
  static ScoreEvent marker(int16_t kind, int32_t value, int beat, int tick, int32_t end_x = 1100,
                           int32_t y = 1200, int32_t flags = 0) {
    return hairpin_marker(kind, value, beat, tick, end_x, y, flags);
  }
  // Draws the marker as the bar drawing hands it on in bar `bar`.
  std::vector<ui::DrawLine> draw(const ScoreEvent& e, int bar = 4) {
    prepare_bar(bar);
    load_event(e);
    if ((e.Kind & KindMask) == EventKind::Crescendo) {
      Notation_Draw_Cresc(ctx(), reg.drawn);
    } else {
      Notation_Draw_Dim(ctx(), reg.drawn);
    }
    return drawn<ui::DrawLine>(1);
  }
  static std::vector<ui::DrawLine> wedge(int16_t kind, double x0, double x1, double y,
                                         ui::Colour colour = 0) {
    return expected_wedge(kind, x0, x1, y, ui::Pen{1, colour});
  }
};

TEST_F(HairpinDrawingTest, StartMarkerDrawsTheWedge) {
  struct Case {
    int16_t kind;
    int beat, tick;
    int32_t end_x;
    double x0;
  };
  const Case cases[] = {
      {EventKind::Crescendo, 2, 0, 1100, 852},
      {EventKind::Decrescendo, 2, 0, 1100, 852},
      {EventKind::Crescendo, 3, 16, 1250, 1027},
      {EventKind::Decrescendo, 1, 32, 1272, 782},
      // An end left of the start draws the wedge leftwards.
      {EventKind::Crescendo, 4, 0, 900, 1132},
      // Beat 0 lies one beat before the note area: tick 32 of it is half a beat before.
      {EventKind::Decrescendo, 0, 32, 900, 642},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at " << c.beat << ":" << c.tick);
    picture(1).cls();
    const ScoreEvent& start = put(marker(c.kind, HairpinFirstPoint, c.beat, c.tick, c.end_x), 4);
    expect_lines(draw(start), wedge(c.kind, c.x0, c.end_x, 1200));
    EXPECT_DOUBLE_EQ(drawing.notation_draw.Event_X, c.x0);
  }
}

TEST_F(HairpinDrawingTest, EndMarkerDrawsNothingUnlessHighlighted) {
  for (int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo}) {
    ScoreEvent& start = put(marker(kind, HairpinFirstPoint, 1, 0), 4);
    ScoreEvent& end = put(marker(kind, HairpinSecondPoint, 3, 0), 4);
    link(start, end);
    EXPECT_TRUE(draw(end).empty());
  }
}

TEST_F(HairpinDrawingTest, HighlightedEndMarkerDrawsItsStartsWedgeInTheHighlightColour) {
  drawing.tool.Highlight_Colour = 10;
  for (int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo}) {
    SCOPED_TRACE(kind);
    picture(1).cls();
    // Started in the odd bar of the line, ended in the even bar.
    ScoreEvent& start = put(marker(kind, HairpinFirstPoint, 4, 0, 800, 1250), 3);
    ScoreEvent& end = put(marker(kind | KindHighlight, HairpinSecondPoint, 1, 0, 800, 1250), 4);
    link(start, end);
    expect_lines(draw(end), wedge(kind, 135 + 3 * 131.25, 800, 1250, ui::palette_colour(10)));
    // The start's fields stand in the drawn event, the end's kind and flags stay.
    EXPECT_EQ(reg.drawn.Beat, 4);
    EXPECT_EQ(reg.drawn.Value, HairpinFirstPoint);
    EXPECT_EQ(reg.drawn.PartnerId, end.EventId);
    EXPECT_EQ(reg.drawn.Kind, kind | KindHighlight);
  }
}

TEST_F(HairpinDrawingTest, RedirectedWedgeTakesTheStartBarsTimeAndLeavesTheWorkingTime) {
  time(3, 4);
  ScoreEvent& start = put(marker(EventKind::Crescendo, HairpinFirstPoint, 2, 0, 600), 3);
  ScoreEvent& end = put(marker(EventKind::Crescendo | KindHighlight, HairpinSecondPoint, 1, 0, 600), 4);
  link(start, end);
  prepare_bar(4);
  drawing.layout.Time_Sig_Num = 4;  // the bar drawing's working time, not the start bar's
  load_event(end);
  Notation_Draw_Cresc(ctx(), reg.drawn);
  // Beats of 3/4 in bar 3: 525 / 3 = 175 wide.
  expect_lines(drawn<ui::DrawLine>(1),
               wedge(EventKind::Crescendo, 135 + 175, 600, 1200, ui::palette_colour(10)));
  EXPECT_EQ(drawing.layout.Time_Sig_Num, 4);
  EXPECT_EQ(drawing.layout.Time_Sig_Den, 4);
}

TEST_F(HairpinDrawingTest, HighlightedEndMarkerWithoutItsStartDrawsNothing) {
  ScoreEvent& other_end = put(marker(EventKind::Decrescendo, HairpinSecondPoint, 1, 0), 4);
  ScoreEvent& note = put(drawn_event(EventKind::Note, 2, 0, 10), 4);
  ScoreEvent& start = put(marker(EventKind::Decrescendo, HairpinFirstPoint, 3, 0), 4);
  struct Case {
    const char* what;
    int32_t partner;
  };
  const Case cases[] = {{"no partner", 0},
                        {"an id never issued", 999},
                        {"a partner that is an end marker", other_end.EventId},
                        {"a partner that is a note", note.EventId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreEvent end = marker(EventKind::Decrescendo | KindHighlight, HairpinSecondPoint, 4, 0);
    end.PartnerId = c.partner;
    EXPECT_TRUE(draw(end).empty());
  }
  // A start deleted since: its locator entry names no event.
  const int32_t id = start.EventId;
  score.Event_Locator(id) = EventLocation{};
  ScoreEvent end = marker(EventKind::Decrescendo | KindHighlight, HairpinSecondPoint, 4, 0);
  end.PartnerId = id;
  EXPECT_TRUE(draw(end).empty());
}

TEST_F(HairpinDrawingTest, Colours) {
  drawing.tool.Highlight_Colour = 9;
  struct Case {
    int16_t kind;
    int32_t flags;
    bool show_parts;
    ui::Colour colour;
  };
  const ui::Colour kept = 0x336699;
  const Case cases[] = {
      {EventKind::Crescendo, 0, true, kept},
      {EventKind::Crescendo, 1, true, kUpperPartColour},
      {EventKind::Decrescendo, 2, true, ui::palette_colour(13)},
      {EventKind::Crescendo, 1, false, kept},
      {EventKind::Decrescendo, 2, false, kept},
      // A highlighted start marker is drawn in the highlight colour whatever its part.
      {EventKind::Crescendo | KindHighlight, 1, true, ui::palette_colour(9)},
      {EventKind::Decrescendo | KindHighlight, 0, false, ui::palette_colour(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " part " << c.flags << " " << c.show_parts);
    picture(1).cls();
    picture(1).graphics().ForeColor = kept;
    drawing.settings.Show_Parts = c.show_parts;
    const std::vector<ui::DrawLine> lines =
        draw(marker(c.kind, HairpinFirstPoint, 1, 0, 1000, 1200, c.flags));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.colour, c.colour);
    EXPECT_EQ(lines[1].pen.colour, c.colour);
    EXPECT_EQ(picture(1).graphics().ForeColor, kept);
  }
}

}  // namespace
}  // namespace vellora::test
