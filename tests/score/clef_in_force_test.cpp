#include "score/clef_in_force.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

using test::add_event;

class ClefInForce : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_empty_score(t.score, 1, 10, 2);  // 10 bars per page
  }
  int16_t clef_at(int16_t page, int16_t bar, int beat, int tick) {
    t.reg.pending.Beat = static_cast<int16_t>(beat);
    t.reg.pending.Ticks = tick;
    Notation_Get_Clef(t.score, t.reg, page, 0, bar);
    return t.reg.Clef_In_Force;
  }
  test::TestModel t;
};

TEST_F(ClefInForce, ClefChangeCountsFromItsTimeInTheAskedBar) {
  add_event(t.score, 0, 0, 1,
            ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Ticks = 0, .Value = ClefCode::Bass});
  struct Case {
    int beat, tick;
    int16_t clef;
  };
  for (const Case c : {Case{1, 0, 0}, Case{2, 0, 3}, Case{2, 10, 3}, Case{0, 0, 0}})
    EXPECT_EQ(clef_at(0, 1, c.beat, c.tick), c.clef) << c.beat << ":" << c.tick;
  EXPECT_EQ(t.score.stave_header(0, 0).Kind, 0);
  EXPECT_EQ(clef_at(0, 2, 0, 0), 3) << "an earlier bar's change counts wherever it stood";
  EXPECT_EQ(t.reg.Stave_Clef[0], 3);
  EXPECT_EQ(t.score.stave_header(0, 0).Kind, 3);
}

TEST_F(ClefInForce, AdjustsTheCallersPageAndBar) {
  int16_t page = -1, bar = 0;
  Notation_Get_Clef(t.score, t.reg, page, 0, bar);
  EXPECT_EQ(page, 0);
  EXPECT_EQ(bar, 1);
  page = 2;
  bar = 23;
  Notation_Get_Clef(t.score, t.reg, page, 0, bar);
  EXPECT_EQ(bar, 3);
}

TEST_F(ClefInForce, OutsideTheScoreNothingIsWritten) {
  t.reg.Clef_In_Force = 2;
  int16_t page = 3, bar = 1;
  Notation_Get_Clef(t.score, t.reg, page, 0, bar);
  EXPECT_EQ(t.reg.Clef_In_Force, 2);
  page = 0;
  Notation_Get_Clef(t.score, t.reg, page, 5, bar);
  EXPECT_EQ(t.reg.Clef_In_Force, 2);
  bar = 15;  // beyond page 0: not converted, names no bar
  Notation_Get_Clef(t.score, t.reg, page, 0, bar);
  EXPECT_EQ(t.reg.Clef_In_Force, 2);
}

TEST_F(ClefInForce, WithoutAStartingClefThePageRecordIsTheStart) {
  t.score.event(1, 0, 1, 1).Kind = EventKind::Empty;
  t.score.stave_header(1, 0).Kind = ClefCode::Alto;
  t.reg.Clef_In_Force = ClefCode::Bass;  // left by an earlier query: must not leak in
  EXPECT_EQ(clef_at(1, 4, 1, 0), ClefCode::Alto);
}

TEST_F(ClefInForce, AHighlightedClefStillCounts) {
  add_event(t.score, 0, 0, 2,
            ScoreEvent{.Kind = EventKind::ClefChange | KindHighlight, .Beat = 1, .Value = ClefCode::Tenor});
  EXPECT_EQ(clef_at(0, 3, 0, 0), ClefCode::Tenor);
}

// The walks through the bars find at every point what a query of their own finds, and leave the
// same registers and stave header, including on a page that opens without a clef; a walk that
// reads a bar's clefs once for all its queries also follows a clef change standing before an
// earlier one in the bar, and a clef in mid-bar that counts wherever it stands.
TEST_F(ClefInForce, AWalkThroughTheBarsFindsWhatEachQueryFinds) {
  ScoreTables& s = t.score;
  add_event(t.score, 0, 0, 3, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Bass});
  add_event(t.score, 0, 0, 3, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Value = ClefCode::Alto});
  add_event(t.score, 0, 0, 7,
            ScoreEvent{.Kind = EventKind::ClefChange | KindHighlight, .Beat = 1, .Value = ClefCode::Tenor});
  add_event(t.score, 0, 0, 9, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 3, .Value = ClefCode::Bass});
  add_event(t.score, 0, 0, 9, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 1, .Value = ClefCode::Alto});
  add_event(t.score, 1, 0, 5, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Bass});
  add_event(t.score, 1, 0, 8, ScoreEvent{.Kind = EventKind::Clef, .Beat = 3, .Value = ClefCode::Tenor});
  s.event(1, 0, 1, 1).Kind = EventKind::Empty;
  s.stave_header(1, 0).Kind = ClefCode::Alto;
  for (const auto bar_in_hand : {ClefWalk::BarInHand::MayChange, ClefWalk::BarInHand::KeepsClefs}) {
    SCOPED_TRACE(bar_in_hand == ClefWalk::BarInHand::KeepsClefs ? "bar read once" : "bar read every time");
    ScoreTables walked = s;
    Registers walk_regs = t.reg;
    ClefWalk walk(bar_in_hand);
    auto compare = [&](int16_t page, int16_t bar, int beat) {
      t.reg.pending.Beat = walk_regs.pending.Beat = static_cast<int16_t>(beat);
      t.reg.pending.Ticks = walk_regs.pending.Ticks = 0;
      int16_t p = page, b = bar;
      Notation_Get_Clef(s, t.reg, p, 0, b);
      walk.get(walked, walk_regs, page, 0, bar);
      EXPECT_EQ(walk_regs.Clef_In_Force, t.reg.Clef_In_Force) << page << "/" << bar << "/" << beat;
      EXPECT_EQ(walk_regs.Stave_Clef[0], t.reg.Stave_Clef[0]) << page << "/" << bar << "/" << beat;
      EXPECT_EQ(walked.stave_header(page, 0).Kind, s.stave_header(page, 0).Kind)
          << page << "/" << bar << "/" << beat;
    };
    for (int16_t page = 0; page <= 2; ++page)
      for (int16_t bar = 1; bar <= 10; ++bar)
        for (int beat = 0; beat <= 4; ++beat) compare(page, bar, beat);
    compare(0, 4, 1);  // back to an earlier bar: the walk starts again
    compare(0, 9, 4);
    compare(0, 9, 2);  // back in the same bar
    compare(1, 0, 1);  // not a bar of the page: the long way, with its adjustments
    compare(1, 25, 2);
  }
}

// On a page that opens without its clef, every query starts from the stave header, which the one
// before wrote with its answer. A walk starts from the header as it came to the page: asked again
// at a note before a clef change of bar 1, after a note past it, it gives the clef before the
// change, as it did the first time (the rebuild places a bar's notes again once its chords are
// ordered, and the note before the change went to the other clef).
TEST_F(ClefInForce, AWalkOnAPageWithoutItsClefStartsFromTheHeaderItFound) {
  t.score.event(1, 0, 1, 1).Kind = EventKind::Empty;
  add_event(t.score, 1, 0, 1, ScoreEvent{.Kind = EventKind::ClefChange, .Beat = 2, .Value = ClefCode::Alto});
  t.score.stave_header(1, 0).Kind = ClefCode::Bass;
  for (const auto bar_in_hand : {ClefWalk::BarInHand::MayChange, ClefWalk::BarInHand::KeepsClefs}) {
    ClefWalk walk(bar_in_hand);
    std::vector<int16_t> found;
    for (int beat : {1, 3, 1}) {
      t.reg.pending.Beat = static_cast<int16_t>(beat);
      t.reg.pending.Ticks = 0;
      walk.get(t.score, t.reg, 1, 0, 1);
      found.push_back(t.reg.Clef_In_Force);
    }
    EXPECT_EQ(found, (std::vector<int16_t>{ClefCode::Bass, ClefCode::Alto, ClefCode::Bass}));
    EXPECT_EQ(t.score.stave_header(1, 0).Kind, ClefCode::Bass);
  }
}

}  // namespace
}  // namespace vellora
