#include "print/slur_printing.h"

#include <cmath>

#include "notation/slur_drawing.h"
#include "printed_bar_fixture.h"
#include "support/slur_arcs_expected.h"

namespace vellora::test {
namespace {

using Arc = SlurArc;

class SlurPrintingTest : public PrintedBarTest {
 protected:
  explicit SlurPrintingTest(int staves = 1, int last_page = 0) : PrintedBarTest(staves, last_page) {}

  struct End {
    int page, stave, bar, beat, tick;
  };
  std::pair<ScoreEvent*, ScoreEvent*> slur(const End& from, const End& to, int32_t y) {
    ScoreEvent& start = put(drawn_event(EventKind::TieSlurStart, from.beat, from.tick, 0, 0, 0, 0, y),
                            from.bar, from.stave, from.page);
    ScoreEvent& end =
        put(drawn_event(EventKind::TieSlurEnd, to.beat, to.tick, 0, 0, 0, 0, y), to.bar, to.stave, to.page);
    link(start, end);
    return {&start, &end};
  }
  // Prints the span event at the last slot of the bar of `at` as the bar printing hands it on
  // (registers loaded from the event) and returns the arcs printed.
  std::vector<ui::DrawArc> print(const End& at) {
    clear_sheet();
    prepare_bar(at.bar, at.stave, at.page);
    reg.Loop_Slot = score.count(at.page, at.stave, at.bar);
    load_event(score.event(at.page, at.stave, at.bar, reg.Loop_Slot));
    Notation_Draw_Slur_Print(print_ctx(), reg.drawn);
    return printed<ui::DrawArc>();
  }
  // Prints the span event of `at` and checks its arc.
  void expect_printed(const End& at, const Arc& arc);
  // The two curves of an arc on the row of the bar last prepared; the outer curve below the notes
  // lies 58 under the height.
  std::vector<ui::DrawArc> curves(const Arc& arc) const {
    return expected_slur_curves(arc, row_top(), 58, thin());
  }
};

void SlurPrintingTest::expect_printed(const End& at, const Arc& arc) {
  const std::vector<ui::DrawArc> arcs = print(at);
  expect_arcs(arcs, curves(arc));
}

// Within one row both ends print the same arc, on their row of the sheet.
TEST_F(SlurPrintingTest, WithinARowEachEndPrintsTheSameArc) {
  struct Case {
    End from, to;
    double y;
    Arc arc;
  };
  const Case cases[] = {
      {{0, 0, 3, 2, 0}, {0, 0, 4, 1, 32}, 600, {266, 782, 600}},   // bar 3 to bar 4, above
      {{0, 0, 4, 1, 0}, {0, 0, 4, 3, 0}, 1000, {712, 992, 1000}},  // in one bar, below
      {{0, 0, 4, 1, 0}, {0, 0, 4, 2, 0}, 700, {712, 852, 700}},    // on the middle line: above
      {{0, 0, 4, 1, 0}, {0, 0, 4, 2, 0}, 701, {712, 852, 701}},    // one lower: below
      {{0, 0, 4, 1, 0}, {0, 0, 4, 1, 9}, 900, {712, 732, 900}},    // 20 apart: 6.25 wide, 10 high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bar " << c.from.bar << " to bar " << c.to.bar << " at " << c.y);
    slur(c.from, c.to, static_cast<int32_t>(c.y));
    expect_printed(c.from, c.arc);
    expect_printed(c.to, {c.arc.to_x, c.arc.from_x, c.y});
  }
}

// Across rows the start runs on to the end of its stave lines (1274) and the end comes in from half a beat
// before its row's first beat, also three rows apart (bar 2 to bar 7).
TEST_F(SlurPrintingTest, AcrossRows) {
  slur({0, 0, 4, 3, 0}, {0, 0, 5, 1, 0}, 650);
  expect_printed({0, 0, 4, 3, 0}, {992, 1274, 650});
  expect_printed({0, 0, 5, 1, 0}, {135, 69, 650});
  EXPECT_EQ(reg.drawn.Beat, 0);
  EXPECT_EQ(reg.drawn.Ticks, 32);

  slur({0, 0, 2, 2, 0}, {0, 0, 7, 2, 0}, 800);
  expect_printed({0, 0, 2, 2, 0}, {852, 1274, 800});
  expect_printed({0, 0, 7, 2, 0}, {266, 69, 800});
}

class SlurAcrossPagesPrintingTest : public SlurPrintingTest {
 protected:
  SlurAcrossPagesPrintingTest() : SlurPrintingTest(1, 1) {}
};

TEST_F(SlurAcrossPagesPrintingTest, EachSheetPrintsItsHalf) {
  slur({0, 0, 20, 4, 0}, {1, 0, 1, 1, 0}, 800);
  expect_printed({0, 0, 20, 4, 0}, {1132, 1274, 800});
  expect_printed({1, 0, 1, 1, 0}, {135, 69, 800});
}

class SlurAcrossStavesPrintingTest : public SlurPrintingTest {
 protected:
  SlurAcrossStavesPrintingTest() : SlurPrintingTest(2) {}
};

// Ends at one x print an arc of no width, and the score keeps both ends.
TEST_F(SlurAcrossStavesPrintingTest, EndsAtOneXPrintAnArcOfNoWidth) {
  auto [start, end] = slur({0, 0, 3, 2, 0}, {0, 1, 3, 2, 0}, 650);
  const int32_t start_id = start->EventId;
  const int32_t end_id = end->EventId;
  expect_printed({0, 0, 3, 2, 0}, {266, 266, 650});
  expect_printed({0, 1, 3, 2, 0}, {266, 266, 650});
  EXPECT_EQ(printed<ui::DrawArc>()[0].aspect, 0.1);
  EXPECT_NE(locate_event(score, start_id), nullptr);
  EXPECT_NE(locate_event(score, end_id), nullptr);
}

TEST_F(SlurPrintingTest, MissingPartnerPrintsNothing) {
  ScoreEvent& note = put(drawn_event(EventKind::Note, 2, 0, 10), 4);
  ScoreEvent& gone = put(drawn_event(EventKind::TieSlurEnd, 4, 0), 4);
  const int32_t gone_id = gone.EventId;
  score.Event_Locator(gone_id) = EventLocation{};
  for (int32_t partner : {0, 9999, gone_id, note.EventId}) {
    SCOPED_TRACE(partner);
    for (int16_t kind : {EventKind::TieSlurStart, EventKind::TieSlurEnd}) {
      put(drawn_event(kind, 1, 0, 0, 0, 0, 0, 600), 4).PartnerId = partner;
      EXPECT_TRUE(print({0, 0, 4, 1, 0}).empty());
    }
  }
}

// The screen puts the outer curve below the notes 60 from them, the sheet 58; above both use 58.
// The sheet adds the row's top and takes no colour from highlight or part.
TEST_F(SlurPrintingTest, DiffersFromTheScreen) {
  drawing.settings.Show_Parts = true;
  struct Case {
    int32_t y;
    double screen_outer, print_outer;
  };
  for (const Case& c : {Case{1000, 60, 58}, Case{600, -58, -58}}) {
    SCOPED_TRACE(c.y);
    auto [start, end] = slur({0, 0, 4, 1, 0}, {0, 0, 4, 3, 0}, c.y);
    start->Kind |= KindHighlight;
    start->Flags = 1;
    const int start_slot = score.count(0, 0, 4) - 1;
    clear_sheet();
    prepare_bar(4);
    reg.Loop_Slot = static_cast<int16_t>(start_slot);
    load_event(*start);
    Notation_Draw_Slur_Print(print_ctx(), reg.drawn);
    picture(reg.Draw_Line).cls();
    load_event(*start);
    Notation_Draw_Slur(ctx(), reg.drawn);
    const std::vector<ui::DrawArc> screen = drawn<ui::DrawArc>(reg.Draw_Line);
    const std::vector<ui::DrawArc> sheet_arcs = printed<ui::DrawArc>();
    ASSERT_EQ(screen.size(), 2u);
    ASSERT_EQ(sheet_arcs.size(), 2u);
    EXPECT_EQ(screen[1].cy, c.y + c.screen_outer);
    EXPECT_EQ(sheet_arcs[1].cy, row_top() + c.y + c.print_outer);
    EXPECT_EQ(sheet_arcs[0].cy - row_top(), screen[0].cy);
    EXPECT_NE(screen[0].pen.colour, ui::kBlack);
    EXPECT_EQ(sheet_arcs[0].pen, thin());
  }
}

}  // namespace
}  // namespace vellora::test
