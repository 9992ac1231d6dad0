/*
 * Puts events into a bar, drags a selection rectangle over them, runs Notation_Assign_Part and
 * reads the flags back. The part lives in the low two bits of an event's Flags, so the tests
 * compare whole flag words to catch damage to the other bits. They also check which events are
 * passed over, and what happens to the rectangle, the page redraw, Score_Changed and the undo
 * snapshot. Current_Part and the rectangle must be set before each call, because an assignment
 * empties the rectangle.
 */
#include "editing/part_assignment.h"

#include <gtest/gtest.h>

#include "editing/editing_fixture.h"

namespace vellora {
namespace {

using test::event;
using test::note;

// Events of bar 3 at x 135 (beat 1) to 528.75 (beat 4), all on the middle line.
class AssigningParts : public test::EditingTest {
 protected:
  // Runs before a test puts its events, so this first snapshot does not contain them.
  void SetUp() override { take_undo_snapshot(score, 0); }

  // 700 lies inside the 600 to 800 band that these tests' rectangles cover, so only x, bar or kind
  // can keep an event out.
  void put_at_middle(ScoreEvent e, int b = kBar) {
    e.StaffY = 700;
    put(e, 0, b);
  }
  int32_t flags(int slot, int b = kBar) const { return at(slot, 0, b).Flags; }
};

struct PartCase {
  int32_t flags;
  int16_t part;
  int32_t expected;
};
class AssigningPartFlags : public AssigningParts, public ::testing::WithParamInterface<PartCase> {};

TEST_P(AssigningPartFlags, ThePartBitsTakeTheCurrentPartAndTheOthersStay) {
  const PartCase c = GetParam();
  put_at_middle(event(EventKind::Note, 1, 0, 10, 60, c.flags));
  app.tool.Current_Part = c.part;
  select_rectangle(100, 600, 500, 200);
  Notation_Assign_Part(app.edit_context());
  EXPECT_EQ(flags(1), c.expected);
  EXPECT_EQ(reg.pending.Flags, c.expected);
}

// The low two bits are cleared, then the part is put in: 0x21 becomes 0x20, then 0x22 for part 2.
// In the last case bits 17 and 18 are dropped too: 0x7FFFF gives 0x1FFFC, then 0x1FFFE.
INSTANTIATE_TEST_SUITE_P(Flags, AssigningPartFlags,
                         ::testing::Values(PartCase{0x21, 2, 0x22},          // staccato, upper to lower
                                           PartCase{0x21, 0, 0x20},          // no part clears both bits
                                           PartCase{0x800E, 1, 0x800D},      // beam, stem and mark stay
                                           PartCase{0x7FFFF, 2, 0x1FFFE}));  // unused high bits go

TEST_F(AssigningParts, EveryBlockKindButMidBarClefsTakesThePart) {
  put_at_middle(event(EventKind::BarLine, 1, 0, 0, EndBar));
  put_at_middle(event(EventKind::ChordNote, 1, 32, 10));
  put_at_middle(event(EventKind::Tuplet, 2, 0, 10, 0));
  put_at_middle(event(EventKind::Expression, 2, 32, 0, 0));
  put_at_middle(event(EventKind::ClefChange, 3, 0, 0, ClefCode::Bass));
  put_at_middle(event(EventKind::RehearsalMark, 3, 32, 0, 0));
  put_at_middle(event(EventKind::Volta, 3, 32, 0, 254));
  put_at_middle(event(EventKind::Note | KindHighlight, 4, 0, 10));
  app.tool.Current_Part = 1;
  select_rectangle(100, 600, 560, 200);
  Notation_Assign_Part(app.edit_context());
  // Slots 5 to 8 lie within the rectangle's 100 to 660 span, so the clef change, rehearsal mark,
  // volta and highlighted note keep 0 because of their kind.
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(flags(slot), slot <= 4 ? 1 : 0) << "slot " << slot;
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page(0, kBar, 1).Flags, 0);  // the snapshot holds the bar as it was
}

// Assigning rewrites the part bits alone: the chord note keeps its kind and its beam bit.
TEST_F(AssigningParts, ChordsAndBeamsWaitForTheNextEditOfTheBar) {
  ScoreEvent chord_note = event(EventKind::ChordNote, 1, 0, 8, 64, EventFlags::Beamed);
  put_at_middle(chord_note);
  put_at_middle(event(EventKind::Note, 1, 0, 8, 60, EventFlags::Beamed));
  app.tool.Current_Part = 2;
  select_rectangle(100, 600, 500, 200);
  Notation_Assign_Part(app.edit_context());
  EXPECT_EQ(at(1).Kind, EventKind::ChordNote);
  EXPECT_EQ(flags(1), EventFlags::Beamed | 2);
}

TEST_F(AssigningParts, OnlyTheBarTheSelectionBeganInChangesAndTheRectangleIsCleared) {
  put_at_middle(note(1, 0, 10));
  put_at_middle(note(1, 0, 10), 4);  // at x 747, inside the rectangle but in the other bar
  app.tool.Current_Part = 2;
  const ui::Shape& shape = select_rectangle(100, 600, 1100, 200);
  Notation_Assign_Part(app.edit_context());
  EXPECT_EQ(flags(1), 2);
  EXPECT_EQ(flags(1, 4), 0);
  EXPECT_EQ(shape.bounds(), ui::ShapeBounds{});
  EXPECT_FALSE(shape.visible());
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
}

TEST_F(AssigningParts, APressThatChangesNoPartKeepsTheSnapshotAndTheScoreUnchanged) {
  put_at_middle(note(1, 0, 10));
  app.tool.Current_Part = 1;
  select_rectangle(100, 600, 500, 200);
  Notation_Assign_Part(app.edit_context());
  ASSERT_EQ(flags(1), 1);
  // The first assignment set this, so it is reset to show that the next two calls leave it alone.
  reg.Score_Changed = false;
  const EventTable<3> snapshot = score.Undo_Page;
  // The rectangle is now hidden and empty; and a rectangle over events already in the part.
  Notation_Assign_Part(app.edit_context());
  select_rectangle(100, 600, 500, 200);
  Notation_Assign_Part(app.edit_context());
  EXPECT_FALSE(reg.Score_Changed);
  // A fresh snapshot here would hold part 1 and lose the state before the assignment.
  EXPECT_EQ(score.Undo_Page, snapshot);
  EXPECT_EQ(score.Undo_Page(0, kBar, 1).Flags, 0);  // the assignment can still be undone
}

}  // namespace
}  // namespace vellora
