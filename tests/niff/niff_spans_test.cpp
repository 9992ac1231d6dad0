/*
 * Checks how the ties and slurs of a NIFF file become linked pairs of start and end events. Each
 * chunk records the reader's current position in the table slot of its id, the first as the start
 * and a later one as the end, so the position must be set before each record call.
 * NIFFRead_Link_Spans runs once the notes and spans are in; it inserts events for spans with two
 * different ends, slurs before ties, and leaves both tables empty.
 */
#include "niff/niff_spans.h"

#include <gtest/gtest.h>

#include "niff/niff_marks_fixture.h"

namespace vellora {
namespace {

using test::NiffMarksTest;

class NiffSpans : public NiffMarksTest {
 protected:
  NiffSpans() { score(1, 10); }

  // A tie chunk right after `n` was added: the tie belongs to it.
  void tie_after(const ScoreEvent& n, int bar, int32_t id) {
    // The tie is recorded at the reader's position, so that position is first put on the note's
    // own beat and ticks.
    at(0, 0, bar, n.Beat, n.Ticks);
    model.niff.entry.y = 650;
    niff_record_tie(model.niff_context(), id);
  }
};

TEST_F(NiffSpans, TieAcrossBarsLinksTheTwoNotes) {
  // Held as a copy, so its EventId can still be compared after linking has added events to the
  // score.
  const ScoreEvent first = note(0, 0, 2, 3, 0, 67);
  tie_after(first, 2, 3);
  const ScoreEvent second = note(0, 0, 3, 1, 0, 67);
  tie_after(second, 3, 3);
  // A click the user left waiting before the import does not pair with the tie.
  model.tool.Slur_Click_State = 1;

  NIFFRead_Link_Spans(model.niff_context());

  const auto starts = of_kind(EventKind::TieSlurStart, 0, 0, 2);
  const auto ends = of_kind(EventKind::TieSlurEnd, 0, 0, 3);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  // Each end names the other by EventId, so the pair can be followed from either side.
  EXPECT_EQ(starts[0].PartnerId, ends[0].EventId);
  EXPECT_EQ(ends[0].PartnerId, starts[0].EventId);
  // For a tie, Value holds the EventId of the note it is attached to.
  EXPECT_EQ(starts[0].Value, first.EventId);
  EXPECT_EQ(ends[0].Value, second.EventId);
  EXPECT_EQ(starts[0].Beat, 3);
  EXPECT_EQ(ends[0].Beat, 1);
  // A second start anywhere would mean that the waiting click had been taken for one end of a
  // span. The click state is cleared as well.
  EXPECT_EQ(all_of_kind(EventKind::TieSlurStart).size(), 1u);
  EXPECT_FALSE(reg.Batch_Link_Mode);
  EXPECT_EQ(model.tool.Slur_Click_State, 0);
  EXPECT_EQ(model.niff.NIFF_Tie_Table.upper(), 0);
  EXPECT_EQ(model.niff.NIFF_Slur_Table.upper(), 0);
}

TEST_F(NiffSpans, SpansWithoutBothEndsInsertNothing) {
  // A tie whose end never came, a slur likewise, and a slur that starts and ends in one place.
  tie_after(note(0, 0, 2, 1, 0, 60), 2, 0);
  at(0, 0, 4, 2, 0);
  niff_record_slur(model.niff_context(), 1);
  at(0, 0, 5, 2, 32);
  niff_record_slur(model.niff_context(), 2);
  niff_record_slur(model.niff_context(), 2);
  // Taken after the note is added, so an unchanged id afterwards shows that linking created no
  // event at all.
  const int32_t last_id = model.score.Last_Event_Id;

  NIFFRead_Link_Spans(model.niff_context());

  EXPECT_EQ(model.score.Last_Event_Id, last_id);
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurStart).empty());
  EXPECT_TRUE(all_of_kind(EventKind::TieSlurEnd).empty());
  EXPECT_EQ(model.score.count(0, 0, 0), ClefCode::Treble);  // the stave header is untouched
}

TEST_F(NiffSpans, NegativeIdsAreNoSpans) {
  at(0, 0, 2, 1, 0);
  niff_record_slur(model.niff_context(), -1);
  niff_record_tie(model.niff_context(), -1);
  EXPECT_EQ(model.niff.NIFF_Slur_Table.upper(), 0);
  EXPECT_EQ(model.niff.NIFF_Tie_Table.upper(), 0);
  EXPECT_EQ(model.niff.NIFF_Slur_Open, 0);
  // Slot 0 belongs to the valid id 0, so a negative id must not end up there. A StartBar of 0
  // marks a slot as unused.
  EXPECT_EQ(model.niff.NIFF_Slur_Table(0).StartBar, 0);
}

TEST_F(NiffSpans, ASlurEndsAtTheHeightOfItsLastNote) {
  at(0, 0, 2, 1, 0);
  model.niff.entry.x = 240.4f;
  niff_record_slur(model.niff_context(), 5);
  // The flag is -1 while a slur is open and goes back to 0 at its second chunk.
  EXPECT_EQ(model.niff.NIFF_Slur_Open, -1);
  EXPECT_EQ(model.niff.NIFF_Slur_Part_Pending, -1);
  EXPECT_EQ(model.niff.NIFF_Slur_Index, 5);
  // The notes placed meanwhile give it their part and height.
  model.niff.NIFF_Slur_Table(5).Part = 2;
  // Set after the start was recorded, yet both StartY and EndY come out as 800: the second chunk
  // fills in both heights.
  model.niff.NIFF_Slur_Y = 800;
  at(0, 0, 3, 2, 32);
  niff_record_slur(model.niff_context(), 5);
  EXPECT_EQ(model.niff.NIFF_Slur_Open, 0);

  const NiffSpan& r = model.niff.NIFF_Slur_Table(5);
  // The id is the index, so id 5 alone stretches the table to 5 and leaves slots 0 to 4 unused.
  // Linking has to pass over them.
  EXPECT_EQ(model.niff.NIFF_Slur_Table.upper(), 5);
  EXPECT_EQ(r.Part, 2);
  EXPECT_EQ(r.StartY, 800);
  EXPECT_EQ(r.EndY, 800);
  EXPECT_EQ(r.StartX, 240);
  EXPECT_EQ(r.StartBar, 2);
  EXPECT_EQ(r.EndBar, 3);
  EXPECT_EQ(r.EndBeat, 2);
  EXPECT_EQ(r.EndTick, 32);
  for (int empty : {0, 1, 2, 3, 4}) EXPECT_EQ(model.niff.NIFF_Slur_Table(empty).StartBar, 0) << empty;

  NIFFRead_Link_Spans(model.niff_context());
  const auto starts = of_kind(EventKind::TieSlurStart, 0, 0, 2);
  const auto ends = of_kind(EventKind::TieSlurEnd, 0, 0, 3);
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(starts[0].part(), 2);
  EXPECT_EQ(ends[0].part(), 2);
  EXPECT_EQ(starts[0].StaffY, 800);
  EXPECT_EQ(starts[0].Value, 0);       // a slur is placed by time, on no note
  EXPECT_EQ(model.niff.tool.part, 0);  // the reader goes on in no part
}

// The first chunk fixes the start in bar 2, the second puts the end in bar 3, and the third
// overwrites it with bar 4. One pair comes out, with nothing left in bar 3.
TEST_F(NiffSpans, AThirdChunkMovesTheEnd) {
  at(0, 0, 2, 1, 0);
  niff_record_slur(model.niff_context(), 0);
  at(0, 0, 3, 1, 0);
  niff_record_slur(model.niff_context(), 0);
  at(0, 0, 4, 3, 0);
  niff_record_slur(model.niff_context(), 0);
  NIFFRead_Link_Spans(model.niff_context());
  EXPECT_TRUE(of_kind(EventKind::TieSlurEnd, 0, 0, 3).empty());
  EXPECT_EQ(of_kind(EventKind::TieSlurEnd, 0, 0, 4).size(), 1u);
}

TEST_F(NiffSpans, SlursAreLinkedBeforeTiesInIdOrder) {
  tie_after(note(0, 0, 1, 1, 0, 64), 1, 0);
  tie_after(note(0, 0, 1, 2, 0, 64), 1, 0);
  // Recorded as 7 before 2, so an order by arrival would differ from the order by id. The end
  // beats, 4 for slur 7 and 3 for slur 2, tell them apart afterwards.
  for (int id : {7, 2}) {
    at(0, 0, 2, 1, 0);
    niff_record_slur(model.niff_context(), id);
    at(0, 0, 2, id == 7 ? 4 : 3, 0);
    niff_record_slur(model.niff_context(), id);
  }
  NIFFRead_Link_Spans(model.niff_context());
  const auto slur_ends = of_kind(EventKind::TieSlurEnd, 0, 0, 2);
  const auto tie_ends = of_kind(EventKind::TieSlurEnd, 0, 0, 1);
  ASSERT_EQ(slur_ends.size(), 2u);
  ASSERT_EQ(tie_ends.size(), 1u);
  // Slur 2 (ending on beat 3) first, then slur 7, then the tie.
  EXPECT_EQ(slur_ends[0].Beat, 3);
  // Event ids grow as events are inserted, so comparing them shows the order of linking.
  EXPECT_LT(slur_ends[0].EventId, slur_ends[1].EventId);
  EXPECT_LT(slur_ends[1].EventId, tie_ends[0].EventId);
}

}  // namespace
}  // namespace vellora
