#include "notation/slur_drawing.h"

#include "drawn_bar_fixture.h"
#include "notation/part_colour.h"
#include "support/slur_arcs_expected.h"

namespace vellora::test {
namespace {

using Arc = SlurArc;

// The two curves of an arc from from_x to to_x at height y; the outer curve below the notes lies 60
// under the height.
std::vector<ui::DrawArc> curves(const Arc& arc, ui::Colour colour = ui::kBlack) {
  return expected_slur_curves(arc, 0, 60, ui::Pen{1, colour});
}

class SlurDrawingTest : public DrawnBarTest {
 protected:
  explicit SlurDrawingTest(int staves = 1, int last_page = 0) : DrawnBarTest(staves, last_page) {}

  struct End {
    int page, stave, bar, beat, tick;
  };
  // A start and an end event linked to each other, both at the height y.
  std::pair<ScoreEvent*, ScoreEvent*> slur(const End& from, const End& to, int32_t y, int32_t flags = 0) {
    ScoreEvent& start = put(drawn_event(EventKind::TieSlurStart, from.beat, from.tick, 0, 0, flags, 0, y),
                            from.bar, from.stave, from.page);
    ScoreEvent& end = put(drawn_event(EventKind::TieSlurEnd, to.beat, to.tick, 0, 0, flags, 0, y), to.bar,
                          to.stave, to.page);
    link(start, end);
    return {&start, &end};
  }
  // Draws the span event at slot `slot` of (page, stave, bar) as the bar drawing hands it on, and
  // returns what its picture holds.
  std::vector<ui::DrawArc> draw(const End& at, int slot) {
    const int line = (at.bar - 1) / 2 * score.Staves_Per_System + at.stave;
    picture(line).cls();
    prepare_bar(at.bar, at.stave, at.page);
    reg.Loop_Slot = static_cast<int16_t>(slot);
    load_event(score.event(at.page, at.stave, at.bar, slot));
    Notation_Draw_Slur(ctx(), reg.drawn);
    return drawn<ui::DrawArc>(line);
  }
  int last_slot(const End& at) { return score.count(at.page, at.stave, at.bar); }
};

TEST_F(SlurDrawingTest, WithinOneLineEachEndDrawsTheSameArc) {
  struct Case {
    End from, to;
    double y;
    Arc arc;
  };
  const Case cases[] = {
      // Bar 3 beat 2 (266.25, rounded 266) to bar 4 beat 1 tick 32 (782), above the notes.
      {{0, 0, 3, 2, 0}, {0, 0, 4, 1, 32}, 600, {266, 782, 600}},
      // Within one bar, below the notes.
      {{0, 0, 4, 1, 0}, {0, 0, 4, 3, 0}, 1000, {712, 992, 1000}},
      // At the middle line the arc stands above; one unit lower, below.
      {{0, 0, 4, 1, 0}, {0, 0, 4, 2, 0}, 700, {712, 852, 700}},
      {{0, 0, 4, 1, 0}, {0, 0, 4, 2, 0}, 701, {712, 852, 701}},
      // Ends closer than 32: the aspect is above 1.
      {{0, 0, 4, 1, 0}, {0, 0, 4, 1, 9}, 900, {712, 732, 900}},
      // A start whose end lies earlier on the line: drawn between the two.
      {{0, 0, 4, 3, 0}, {0, 0, 3, 1, 0}, 500, {992, 135, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bar " << c.from.bar << " to bar " << c.to.bar << " at " << c.y);
    slur(c.from, c.to, static_cast<int32_t>(c.y));
    expect_arcs(draw(c.from, last_slot(c.from)), curves(c.arc));
    expect_arcs(draw(c.to, last_slot(c.to)), curves({c.arc.to_x, c.arc.from_x, c.y}));
  }
}

TEST_F(SlurDrawingTest, AcrossLinesTheStartRunsOnAndTheEndRunsIn) {
  slur({0, 0, 4, 3, 0}, {0, 0, 5, 1, 0}, 650);
  expect_arcs(draw({0, 0, 4, 3, 0}, last_slot({0, 0, 4, 3, 0})), curves({992, 1274, 650}));
  // Half a beat before the first beat of bar 5: 135 - 65.625, rounded.
  expect_arcs(draw({0, 0, 5, 1, 0}, last_slot({0, 0, 5, 1, 0})), curves({135, 69, 650}));
  EXPECT_EQ(reg.drawn.Beat, 0);
  EXPECT_EQ(reg.drawn.Ticks, 32);
}

// A tie or slur running on to the next line stops where the stave's lines stop: no curve reaches
// past their right end (1274), wherever in the line's second bar it starts.
TEST_F(SlurDrawingTest, ARunOnStaysWithinTheStave) {
  const End starts[] = {{0, 0, 4, 1, 0}, {0, 0, 4, 3, 32}, {0, 0, 4, 4, 60}, {0, 0, 3, 2, 0}};
  for (const End& from : starts) {
    SCOPED_TRACE(::testing::Message()
                 << "bar " << from.bar << " beat " << from.beat << " tick " << from.tick);
    slur(from, {0, 0, 5, 1, 0}, 650);
    const std::vector<ui::DrawArc> arcs = draw(from, last_slot(from));
    ASSERT_EQ(arcs.size(), 2u);
    for (const ui::DrawArc& arc : arcs) EXPECT_LE(arc.cx + arc.radius, 1274);
  }
}

TEST_F(SlurDrawingTest, BarsMoreThanOneApartLieOnDifferentLines) {
  // Bar 4 to bar 6: bar 6 is even but two bars on.
  drawing.stave_pictures.load(4);
  drawing.stave_pictures.load(5);
  slur({0, 0, 4, 2, 0}, {0, 0, 6, 2, 0}, 600);
  expect_arcs(draw({0, 0, 4, 2, 0}, last_slot({0, 0, 4, 2, 0})), curves({852, 1274, 600}));
  // Run-in from the line's first bar, bar 5.
  expect_arcs(draw({0, 0, 6, 2, 0}, last_slot({0, 0, 6, 2, 0})), curves({852, 69, 600}));
}

class SlurAcrossPagesTest : public SlurDrawingTest {
 protected:
  SlurAcrossPagesTest() : SlurDrawingTest(1, 1) {
    for (int i = 4; i < 10; ++i) drawing.stave_pictures.load(i);
  }
};

TEST_F(SlurAcrossPagesTest, EachPageShowsItsHalf) {
  // From the last bar of page 0 to the first bar of page 1.
  slur({0, 0, 20, 4, 0}, {1, 0, 1, 1, 0}, 800);
  expect_arcs(draw({0, 0, 20, 4, 0}, last_slot({0, 0, 20, 4, 0})), curves({1132, 1274, 800}));
  expect_arcs(draw({1, 0, 1, 1, 0}, last_slot({1, 0, 1, 1, 0})), curves({135, 69, 800}));
}

class SlurAcrossStavesTest : public SlurDrawingTest {
 protected:
  SlurAcrossStavesTest() : SlurDrawingTest(2) {}
};

TEST_F(SlurAcrossStavesTest, EndsMeetingAtOneXDrawAnArcOfNoWidth) {
  slur({0, 0, 3, 2, 0}, {0, 1, 3, 2, 0}, 650);
  const std::vector<ui::DrawArc> arcs = draw({0, 0, 3, 2, 0}, last_slot({0, 0, 3, 2, 0}));
  expect_arcs(arcs, curves({266, 266, 650}));
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].aspect, 0.1);
  EXPECT_EQ(arcs[0].radius, 0);
  expect_arcs(draw({0, 1, 3, 2, 0}, last_slot({0, 1, 3, 2, 0})), curves({266, 266, 650}));
}

TEST_F(SlurDrawingTest, BrokenLinkDrawsNothing) {
  ScoreEvent& note = put(drawn_event(EventKind::Note, 2, 0, 10), 4);
  ScoreEvent& hairpin = put(drawn_event(EventKind::Crescendo, 3, 0, 0, HairpinFirstPoint), 4);
  ScoreEvent& gone = put(drawn_event(EventKind::TieSlurEnd, 4, 0), 4);
  const int32_t gone_id = gone.EventId;
  score.Event_Locator(gone_id) = EventLocation{};  // deleted since
  struct Case {
    const char* what;
    int32_t partner;
  };
  const Case cases[] = {{"no partner", 0},
                        {"an id never issued", 9999},
                        {"a deleted partner", gone_id},
                        {"a note", note.EventId},
                        {"a hairpin marker", hairpin.EventId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int16_t kind : {EventKind::TieSlurStart, EventKind::TieSlurEnd}) {
      ScoreEvent& span = put(drawn_event(kind, 1, 0, 0, 0, 0, 0, 600), 4);
      span.PartnerId = c.partner;
      EXPECT_TRUE(draw({0, 0, 4, 1, 0}, last_slot({0, 0, 4, 1, 0})).empty());
    }
  }
}

TEST_F(SlurDrawingTest, Colours) {
  drawing.tool.Highlight_Colour = 10;
  const ui::Colour kept = 0x445566;
  struct Case {
    bool own_highlighted, partner_highlighted;
    int32_t part;
    bool show_parts;
    ui::Colour colour;
  };
  const Case cases[] = {
      {false, false, 0, true, kept},
      {true, false, 0, false, ui::palette_colour(10)},
      {false, true, 0, true, ui::palette_colour(10)},
      {false, false, 1, true, kUpperPartColour},
      {false, false, 2, true, ui::palette_colour(13)},
      {false, false, 1, false, kept},
      // The part decides over the highlight while parts are shown.
      {true, false, 1, true, kUpperPartColour},
      {false, true, 2, true, ui::palette_colour(13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.own_highlighted << c.partner_highlighted << " part " << c.part
                                      << " shown " << c.show_parts);
    drawing.settings.Show_Parts = c.show_parts;
    auto [start, end] = slur({0, 0, 4, 1, 0}, {0, 0, 4, 3, 0}, 600, c.part);
    if (c.own_highlighted) start->Kind |= KindHighlight;
    if (c.partner_highlighted) end->Kind |= KindHighlight;
    const int slot = last_slot({0, 0, 4, 1, 0}) - 1;
    picture(1).graphics().ForeColor = kept;
    const std::vector<ui::DrawArc> arcs = draw({0, 0, 4, 1, 0}, slot);
    expect_arcs(arcs, curves({712, 992, 600}, c.colour));
    EXPECT_EQ(picture(1).graphics().ForeColor, kept);
  }
}

TEST_F(SlurDrawingTest, PictureThatDoesNotExistDrawsNothing) {
  slur({0, 0, 9, 1, 0}, {0, 0, 9, 3, 0}, 600);
  prepare_bar(9);
  load_event(score.event(0, 0, 9, 1));
  Notation_Draw_Slur(ctx(), reg.drawn);
  EXPECT_FALSE(drawing.stave_pictures.loaded(4));
}

}  // namespace
}  // namespace vellora::test
