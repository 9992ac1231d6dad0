#include "editing/event_retiming.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/notation_clipboard.h"
#include "editing/score_rebuild.h"
#include "rhythm/chord_ordering.h"
#include "score/note_glyph.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::event;
using test::note;
using test::Placed;
using test::rest;

constexpr int32_t kMember = EventFlags::TupletMember;

class Retiming : public test::EditingTest {
 protected:
  // The registers as the caller leaves them for the event in `slot`: the event as it stands, with
  // the changes the test makes afterwards.
  void load(int slot, int b = kBar) {
    select(slot, 0, b);
    const ScoreEvent& e = at(slot, 0, b);
    reg.pending = e;
    app.tool.Duration_Code = e.Duration;
    app.tool.Current_Part = static_cast<int16_t>(e.part());
    reg.Mouse_X = static_cast<float>(e.EntryX);
    reg.Mouse_Button = (e.Flags & EventFlags::StemFlip) ? 2 : 1;
    reg.Note_Name = "C4";
    reg.Key_Sig = 0;
  }
  // Expects the edit to have been refused: the bar as before, no snapshot, nothing redrawn.
  void expect_refused(const std::vector<Placed>& before) {
    EXPECT_EQ(bar(), before);
    EXPECT_EQ(score.Undo_Page_Number, -1);
    EXPECT_FALSE(reg.Score_Changed);
    EXPECT_TRUE(app.notation_window.page_redraws().empty());
    EXPECT_EQ(translations, 0);
  }
};

const std::vector<ScoreEvent> kFourCrotchets = {note(1, 0, 10), note(2, 0, 10), note(3, 0, 10),
                                                note(4, 0, 10)};

TEST_F(Retiming, ANoteThatNoLongerFitsBecomesTheOverflowAndNothingLeavesTheBar) {
  fill(kFourCrotchets);
  for (int call = 1; call <= 2; ++call) {
    load(1);
    app.tool.Duration_Code = DurationCode::Minim;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
    EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                          {EventKind::Note, 3, 0, 2},
                                          {EventKind::Note, 4, 0, 3},
                                          {EventKind::Overflow, 4, 0, 4}}));
    EXPECT_EQ(at(1).Duration, DurationCode::Minim);
    EXPECT_EQ(t.dialogs.beeps(), call);
  }
}

// A longer first note lays the second out past a clef change: its head stands under the clef in
// force at its new time, as a rebuild of the score, or the load of the score saved, places it.
TEST_F(Retiming, ANoteLaidOutPastAClefChangeStandsUnderThatClef) {
  fill({note(1, 0, DurationCode::Crot, 72), note(2, 0, DurationCode::Crot, 72),
        event(EventKind::ClefChange, 3, 0, 0, ClefCode::Bass)});
  Rebuild_All_Staves(app.edit_context());
  load(1);
  app.tool.Duration_Code = DurationCode::Minim;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(bar(),
            (std::vector<Placed>{
                {EventKind::Note, 1, 0, 1}, {EventKind::ClefChange, 3, 0, 3}, {EventKind::Note, 3, 0, 2}}));
  const ScoreEvent laid_out = at(3);
  EXPECT_EQ(laid_out.StaffY, note_staff_y(ClefCode::Bass, "C5", reg.Pic_Scale_Height / 2.0));
  Rebuild_All_Staves(app.edit_context());
  EXPECT_EQ(at(3), laid_out);
}

TEST_F(Retiming, AnOverflowNoteThatFitsAgainIsANoteOnceMoreAndAnOverflowRestARest) {
  fill({note(1, 0, 12), event(EventKind::Overflow, 3, 0, 12),
        event(EventKind::Overflow, 4, 0, 10, RestValue)});
  load(1);
  app.tool.Duration_Code = DurationCode::Crot;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{
                       {EventKind::Note, 1, 0, 1}, {EventKind::Note, 2, 0, 2}, {EventKind::Rest, 4, 0, 3}}));
  EXPECT_EQ(t.dialogs.beeps(), 0);
}

// A chord overflows with its note, or stays with it, as one: its chord notes never stand as chord
// notes beside an overflow note, where the ordering of a load (or a rebuild) would take them into
// the chord of another note at that time. Four crotchets' room: the first crotchet made a minim
// pushes the third to beat 4 and the chord there out of the bar.
TEST_F(Retiming, AChordOverflowsOrStaysWithItsNoteAsOne) {
  struct Case {
    const char* name;
    float first;  // the first note's new length
    std::vector<ScoreEvent> chord;
    std::vector<Placed> after;  // the last three slots: the third note and the chord
  };
  const ScoreEvent chord_note = event(EventKind::ChordNote, 4, 0, DurationCode::Crot, 76);
  const ScoreEvent overflowed = event(EventKind::Overflow, 4, 0, DurationCode::Crot, 72);
  const Case cases[] = {
      {"overflows",
       DurationCode::Minim,
       {chord_note, note(4, 0, DurationCode::Crot, 72)},
       {{EventKind::Note, 4, 0, 3}, {EventKind::Overflow, 4, 0, 4}, {EventKind::Overflow, 4, 0, 5}}},
      {"stays",
       DurationCode::Crot,
       {chord_note, note(4, 0, DurationCode::Crot, 72)},
       {{EventKind::Note, 3, 0, 3}, {EventKind::ChordNote, 4, 0, 4}, {EventKind::Note, 4, 0, 5}}},
      // A chord left half made by an earlier edit: its note fits again, and its chord note with it.
      {"comes back",
       DurationCode::Crot,
       {chord_note, overflowed},
       {{EventKind::Note, 3, 0, 3}, {EventKind::ChordNote, 4, 0, 4}, {EventKind::Note, 4, 0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 0, kBar) = 0;
    fill({note(1, 0, DurationCode::Crot, 60), note(2, 0, DurationCode::Crot, 62),
          note(3, 0, DurationCode::Crot, 64)});
    fill(c.chord);
    // The ids of the case's events, counted from its first.
    std::vector<Placed> after = c.after;
    for (Placed& p : after) std::get<3>(p) += at(1).EventId - 1;
    load(1);
    app.tool.Duration_Code = c.first;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
    const std::vector<Placed> laid_out = bar();
    ASSERT_EQ(laid_out.size(), 5u);
    EXPECT_EQ(std::vector<Placed>(laid_out.begin() + 2, laid_out.end()), after);
    // A load orders every chord of the bar: it finds the bar as the edit left it.
    select(0);
    order_chords_in_bar(app.edit_context());
    EXPECT_EQ(bar(), laid_out);
  }
}

TEST_F(Retiming, TripletMembersShareTheBeatOfTheirGroupAndTheMarkGoesWithThem) {
  ScoreEvent mark = event(EventKind::Tuplet, 2, 32, 10, 0);
  mark.EntryX = 3;
  fill({note(1, 0, 12), mark, event(EventKind::Note, 2, 32, 8, 60, kMember),
        event(EventKind::Note, 3, 0, 8, 62, kMember), event(EventKind::Note, 3, 32, 8, 64, kMember),
        note(4, 0, 10)});
  load(1);
  app.tool.Duration_Code = DurationCode::Crot;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                        {EventKind::Tuplet, 2, 0, 2},
                                        {EventKind::Note, 2, 0, 3},
                                        {EventKind::Note, 2, 21, 4},
                                        {EventKind::Note, 2, 43, 5},
                                        {EventKind::Note, 3, 0, 6}}));
}

TEST_F(Retiming, SixQuaversIn68AreLaidOutInTwoDottedBeats) {
  time(6, 8);
  fill({note(1, 0, 8), note(1, 32, 8), note(2, 0, 8), note(2, 32, 8), note(3, 0, 8), note(3, 32, 8)});
  load(1);
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(),
            (std::vector<Placed>{
                {1, 1, 0, 1}, {1, 1, 21, 2}, {1, 1, 43, 3}, {1, 2, 0, 4}, {1, 2, 21, 5}, {1, 2, 43, 6}}));
}

TEST_F(Retiming, PositionsAreTakenInHundredthsOfABeat) {
  fill({note(1, 0, 10), note(2, 0, 10)});
  load(1);
  app.tool.Duration_Code = DurationCode::DSQuav;  // 1.125 beats: 112.5 rounds to 112, 0.12 * 64 = 7.68
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 1}, {1, 1, 8, 2}}));
}

struct RangeCase {
  int num, den, beat, tick;
  bool taken;
};
class RetimingRange : public Retiming, public ::testing::WithParamInterface<RangeCase> {};

// The event may start anywhere inside the beats of its bar, as the bar geometry counts them.
TEST_P(RetimingRange, ThePositionMustLieInsideTheBarsBeats) {
  const RangeCase c = GetParam();
  time(c.num, c.den);
  fill({event(EventKind::Expression, 1, 0, 0, 0)});
  load(1);
  reg.pending.Beat = static_cast<int16_t>(c.beat);
  reg.pending.Ticks = c.tick;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  if (c.taken) {
    EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Expression, c.beat, c.tick, 1}}));
    EXPECT_TRUE(reg.Score_Changed);
  } else {
    expect_refused({{EventKind::Expression, 1, 0, 1}});
  }
}

INSTANTIATE_TEST_SUITE_P(Times, RetimingRange,
                         ::testing::Values(RangeCase{4, 4, 4, 63, true}, RangeCase{4, 4, 5, 0, false},
                                           RangeCase{4, 4, 0, 10, false}, RangeCase{6, 8, 2, 63, true},
                                           RangeCase{6, 8, 3, 0, false},  // two beats, not three crotchets
                                           RangeCase{5, 8, 2, 42, true}, RangeCase{5, 8, 2, 43, false},
                                           RangeCase{2, 2, 4, 0, true}, RangeCase{6, 32, 1, 63, true},
                                           RangeCase{6, 32, 2, 0, false}));

TEST_F(Retiming, HairpinMarkersAndClefChangesBeforeTheBeatPassTheRangeTest) {
  fill({event(EventKind::Crescendo, 1, 0, 0, HairpinFirstPoint)});
  load(1);
  reg.pending.Beat = 9;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Crescendo, 9, 0, 1}}));
}

TEST_F(Retiming, KindsThatAreNotRePlacedChangeNothingAtAll) {
  fill({event(EventKind::BarLine, 2, 0, 0, EndBar), event(EventKind::RehearsalMark, 2, 0, 0, 0)});
  for (int slot : {1, 2}) {
    load(slot);
    reg.pending.Beat = 3;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  }
  expect_refused({{EventKind::BarLine, 2, 0, 1}, {EventKind::RehearsalMark, 2, 0, 2}});
}

struct ValueCase {
  int16_t kind, value;
  bool taken;
};
class RetimingValue : public Retiming, public ::testing::WithParamInterface<ValueCase> {};

// A note moved with the registers of a tool that names no pitch (a volta's value) stays as it is;
// a pitch, the lowest and highest keys and the rest's value are taken.
TEST_P(RetimingValue, ANoteOrRestIsGivenOnlyAPitchOrTheRestsValue) {
  const ValueCase c = GetParam();
  fill({event(c.kind, 1, 0, 10, 60)});
  load(1);
  reg.pending.Beat = 2;
  reg.pending.Value = c.value;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  if (c.taken) {
    EXPECT_EQ(at(1).Value, c.value);
    EXPECT_TRUE(reg.Score_Changed);
  } else {
    EXPECT_EQ(at(1).Value, 60);
    expect_refused({{c.kind, 1, 0, 1}});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, RetimingValue,
    ::testing::Values(ValueCase{EventKind::Note, 253, false}, ValueCase{EventKind::Note, -1, false},
                      ValueCase{EventKind::Rest, 129, false}, ValueCase{EventKind::ChordNote, 253, false},
                      ValueCase{EventKind::Note, 127, true}, ValueCase{EventKind::Note, 0, true},
                      ValueCase{EventKind::Rest, RestValue, true}));

TEST_F(Retiming, NoSelectedEventChangesNothing) {
  fill(kFourCrotchets);
  load(1);
  select(0);
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  expect_refused({{1, 1, 0, 1}, {1, 2, 0, 2}, {1, 3, 0, 3}, {1, 4, 0, 4}});
}

TEST_F(Retiming, ATieEndKeepsSixTicksAfterItsStartInTheBar) {
  ScoreEvent start = event(EventKind::TieSlurStart, 2, 0, 0, 0);
  start.PartnerId = 2;
  ScoreEvent end = event(EventKind::TieSlurEnd, 3, 0, 0, 0);
  end.PartnerId = 1;
  fill({start, end});
  const std::vector<Placed> before = bar();
  for (const auto& [beat, tick] : {std::pair{2, 5}, std::pair{1, 32}, std::pair{2, 0}}) {
    load(2);
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = tick;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  }
  expect_refused(before);
  load(2);
  reg.pending.Beat = 2;
  reg.pending.Ticks = 6;
  reg.pending.GlyphY = 420;
  reg.pending.StaffY = 450;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(),
            (std::vector<Placed>{{EventKind::TieSlurStart, 2, 0, 1}, {EventKind::TieSlurEnd, 2, 6, 2}}));
  EXPECT_EQ(std::make_tuple(at(1).GlyphY, at(1).StaffY), std::make_tuple(420, 450));
}

TEST_F(Retiming, AnEndOnAnotherPageTakesTheNewHeightAndTheScoreHasChanged) {
  test::make_empty_score(app, 2, 20, 1);
  ScoreEvent start = event(EventKind::TieSlurStart, 4, 32, 0, 0);
  start.PartnerId = 2;
  start.StaffY = 450;
  put(start);  // id 1, page 0
  ScoreEvent end = event(EventKind::TieSlurEnd, 1, 0, 0, 0);
  end.PartnerId = 1;
  end.StaffY = 300;
  put(end, 0, 1, 1);  // id 2, page 1
  load(1);            // nothing changes on this page
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(at(4, 0, 1, 1).StaffY, 450);
  EXPECT_TRUE(reg.Score_Changed);
}

TEST_F(Retiming, UndoPutsBackTheHeightOfAnEndOnAnotherPage) {
  test::make_empty_score(app, 2, 20, 1);
  ScoreEvent start = event(EventKind::TieSlurStart, 4, 32, 0, 0);
  start.PartnerId = 2;
  start.StaffY = 450;
  put(start);  // id 1, page 0
  ScoreEvent end = event(EventKind::TieSlurEnd, 1, 0, 0, 0);
  end.PartnerId = 1;
  end.StaffY = 300;
  put(end, 0, 1, 1);  // id 2, page 1
  load(1);            // the edit changes nothing on this page
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(at(4, 0, 1, 1).StaffY, 450);
  ASSERT_TRUE(Notation_Undo(app.edit_context()));
  EXPECT_EQ(at(4, 0, 1, 1).StaffY, 300);
  EXPECT_EQ(at(1).StaffY, 450);
}

TEST_F(Retiming, AStartMayNotMoveToOrPastItsEnd) {
  ScoreEvent start = event(EventKind::TieSlurStart, 2, 0, 0, 0);
  start.PartnerId = 2;
  ScoreEvent end = event(EventKind::TieSlurEnd, 3, 0, 0, 0);
  end.PartnerId = 1;
  fill({start, end});
  load(1);
  reg.pending.Beat = 3;
  reg.pending.Ticks = 10;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  expect_refused({{EventKind::TieSlurStart, 2, 0, 1}, {EventKind::TieSlurEnd, 3, 0, 2}});
}

TEST_F(Retiming, MovingAHairpinsSecondMarkerMovesTheWedgesEnd) {
  ScoreEvent first = event(EventKind::Crescendo, 1, 0, 0, HairpinFirstPoint);
  first.PartnerId = 2;
  ScoreEvent second = event(EventKind::Crescendo, 2, 0, 0, HairpinSecondPoint);
  second.PartnerId = 1;
  fill({first, second});
  load(2);
  reg.pending.Beat = 3;
  reg.Mouse_X = 400.4f;
  reg.pending.StaffY = 1200;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(std::make_tuple(at(1).GlyphY, at(1).StaffY), std::make_tuple(400, 1200));
  EXPECT_EQ(std::make_tuple(int{at(2).Beat}, at(2).EntryX, at(2).StaffY), std::make_tuple(3, 400, 1200));
}

TEST_F(Retiming, AClefChangeMovedBeforeBarOneBecomesThePagesClef) {
  fill({note(1, 0, 10), event(EventKind::ClefChange, 2, 0, 0, ClefCode::Bass)}, 0, 1);
  load(5, 1);
  reg.pending.Beat = 0;
  reg.Mouse_X = 101;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(score.count(0, 0, 1), 4);
  EXPECT_EQ(std::make_tuple(at(1, 0, 1).Kind, at(1, 0, 1).Value, at(1, 0, 1).Beat, at(1, 0, 1).EntryX),
            std::make_tuple(EventKind::Clef, ClefCode::Bass, 0, 101));
  EXPECT_EQ(rebuilds, 2);  // the deletion of the clef change, then the edit
  EXPECT_EQ(reg.pending.Kind, EventKind::Clef);
}

TEST_F(Retiming, AClefChangeBeforeTheBeatOfAnotherBar) {
  // In the first bar of a later line it becomes that bar's clef; in a line's second bar it stays.
  for (const auto& [b, kind] : {std::pair{3, EventKind::Clef}, std::pair{4, EventKind::ClefChange}}) {
    fill({event(EventKind::ClefChange, 2, 0, 0, ClefCode::Bass)}, 0, b);
    load(1, b);
    reg.pending.Beat = 0;
    reg.pending.Ticks = 10;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
    EXPECT_EQ(bar(0, b),
              (std::vector<Placed>{{kind, 0, kind == EventKind::Clef ? 0 : 10, at(1, 0, b).EventId}}));
  }
}

// Moved left of the bar (a time before its start), a hairpin marker and a clef change in a line's
// second bar stand at the bar's start: a score holds no time before it, and Save would refuse one.
TEST_F(Retiming, AHairpinOrClefChangeMovedLeftOfTheBarStandsAtItsStart) {
  for (const auto& [b, e] : {std::pair{kBar, event(EventKind::Crescendo, 1, 0, 0, HairpinFirstPoint)},
                             std::pair{4, event(EventKind::ClefChange, 2, 0, 0, ClefCode::Bass)}}) {
    fill({e}, 0, b);
    load(1, b);
    reg.pending.Beat = -4;
    reg.pending.Ticks = 10;
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
    EXPECT_EQ(bar(0, b), (std::vector<Placed>{{e.kind_code(), 0, 0, at(1, 0, b).EventId}}));
  }
}

// A hairpin marker moved to the very start of bar 1, before its first beat, stands after the page's
// opening clef, key and time, whatever its tick: every reader takes them from the bar's first three
// slots, and a marker among them gave the stave its value for a key (the hit test takes the stave's
// opening signs from there), which Save then refused.
TEST_F(Retiming, AHairpinMarkerMovedBeforeBar1sFirstBeatStandsAfterTheOpeningSigns) {
  const std::vector<ScoreEvent> opening = {at(1, 0, 1), at(2, 0, 1), at(3, 0, 1)};
  for (const int16_t kind : {EventKind::Crescendo, EventKind::Decrescendo})
    for (const int16_t value : {HairpinFirstPoint, HairpinSecondPoint})
      for (const int tick : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << ", value " << value << ", tick " << tick);
        for (int slot = 1; slot <= 3; ++slot) score.event(0, 0, 1, slot) = opening[slot - 1];
        score.count(0, 0, 1) = 3;
        const int32_t id = put(event(kind, 2, 0, 0, value), 0, 1).EventId;
        load(4, 1);
        reg.pending.Beat = 0;
        reg.pending.Ticks = tick;
        Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
        EXPECT_EQ(bar(0, 1), (std::vector<Placed>{{EventKind::Clef, 0, 0, 0},
                                                  {EventKind::KeySig, 0, 0, 0},
                                                  {EventKind::TimeSig, 0, 0, 0},
                                                  {kind, 0, tick, id}}));
      }
}

TEST_F(Retiming, ANoteTakesTheCurrentPartTheButtonsStemAndTheKeysAccidental) {
  fill({event(EventKind::Note, 1, 0, 10, 65, EventFlags::StemFlip | EventFlags::Staccato | 0x40000)});
  load(1);
  app.tool.Current_Part = 2;
  reg.Mouse_Button = 1;
  score.Bar_Table(kBar).Key = 2;  // F and C sharp
  reg.Note_Name = "F4";
  reg.Key_Sig = 2;
  reg.pending.Accidental = AccidentalCode::Natural;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato | 2);
  EXPECT_EQ(at(1).Accidental, AccidentalCode::KeySharp);
  EXPECT_EQ(reg.pending.Flags, EventFlags::Staccato | 2);
  load(1);
  reg.Mouse_Button = 2;
  reg.Note_Name = "G4";
  reg.Key_Sig = 2;
  reg.pending.Accidental = AccidentalCode::Flat;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato | EventFlags::StemFlip | 2);
  EXPECT_EQ(at(1).Accidental, AccidentalCode::Flat);
}

// The registers as a drag with a tool of no length in hand leaves them: a hairpin tool's, and
// whatever value, name, accidental and flags were named last; the note selected in slot `slot`.
void hairpin_tool_in_hand(Application& app, int slot) {
  app.tool.Tool_State = EventKind::Decrescendo;
  app.tool.Duration_Code = 0;
  app.tool.Current_Part = 2;
  app.reg.Current_Slot = static_cast<int16_t>(slot);
  app.reg.pending.Value = 0;
  app.reg.pending.Accidental = AccidentalCode::Flat;
  app.reg.pending.Flags = 0;
  app.reg.pending.GlyphChar = 0;
  app.reg.Note_Name = "A0";
}

// A note or rest moved in time alone, as a drag with no length in hand moves it, keeps its length,
// pitch, accidental, part, stem, marks and character, whatever the registers hold, and stands
// where the layout of its bar puts it; the palette stays as it was.
TEST_F(Retiming, ANoteMovedInTimeKeepsAllButItsTime) {
  struct Case {
    int16_t kind, value;
    int beat_after;  // an added note stays where it is put, a note or rest follows the crotchet
  };
  for (const Case& c : {Case{EventKind::AddedNote, 74, 3}, Case{EventKind::Note, 74, 2},
                        Case{EventKind::Rest, RestValue, 2}}) {
    SCOPED_TRACE(c.kind);
    score.count(0, 0, kBar) = 0;
    fill({note(1, 0, DurationCode::Crot), ScoreEvent{.Kind = c.kind,
                                                     .Beat = 2,
                                                     .Value = c.value,
                                                     .Duration = DurationCode::Quav,
                                                     .Accidental = AccidentalCode::Sharp,
                                                     .Flags = EventFlags::Staccato | EventFlags::StemFlip,
                                                     .GlyphY = 140,
                                                     .GlyphChar = 'q',
                                                     .StaffY = 500}});
    const ScoreEvent before = at(2);
    select(2);
    hairpin_tool_in_hand(app, 2);
    reg.pending.Beat = 3;
    reg.pending.Ticks = 0;
    move_selected_note(app.edit_context(), EntryPoint{400, 300, 1});
    ScoreEvent expected = before;
    expected.Beat = static_cast<int16_t>(c.beat_after);
    expected.EntryX = 400;
    ASSERT_NE(locate_event(score, before.EventId), nullptr);
    EXPECT_EQ(*locate_event(score, before.EventId), expected);
    EXPECT_EQ(std::make_tuple(app.tool.Tool_State, app.tool.Duration_Code, app.tool.Current_Part),
              std::make_tuple(EventKind::Decrescendo, 0.0f, int16_t{2}));
    EXPECT_TRUE(reg.Score_Changed);
  }
}

// Moved past a clef change of its bar, the note keeps its pitch and its head stands under that
// clef, as a rebuild of the score, or the load of the score saved, places it.
TEST_F(Retiming, ANoteMovedInTimePastAClefChangeStandsUnderThatClef) {
  fill({event(EventKind::AddedNote, 1, 0, DurationCode::Crot, 72),
        event(EventKind::ClefChange, 2, 0, 0, ClefCode::Bass)});
  Rebuild_All_Staves(app.edit_context());
  const int32_t id = at(1).EventId;
  select(1);
  hairpin_tool_in_hand(app, 1);
  reg.pending.Beat = 3;
  reg.pending.Ticks = 0;
  move_selected_note(app.edit_context(), EntryPoint{400, 300, 1});
  const ScoreEvent moved = *locate_event(score, id);
  EXPECT_EQ(std::make_tuple(moved.Beat, moved.Value), std::make_tuple(int16_t{3}, int32_t{72}));
  EXPECT_EQ(moved.StaffY, note_staff_y(ClefCode::Bass, "C5", reg.Pic_Scale_Height / 2.0));
  Rebuild_All_Staves(app.edit_context());
  EXPECT_EQ(*locate_event(score, id), moved);
}

// An edit that moves notes in time leaves the chords at the times they left and reached as a load
// of the score saved orders them: an added note dragged away from its chord notes leaves them a
// base of their own, and notes laid out anew leave a chord of added notes and an overflow note
// that a load takes for one chord.
TEST_F(Retiming, TheChordsANoteLeavesAreThoseALoadGives) {
  {
    SCOPED_TRACE("an added note dragged away");
    fill({event(EventKind::ChordNote, 2, 0, 10, 74), event(EventKind::AddedNote, 2, 0, 10, 67)});
    select(2);
    hairpin_tool_in_hand(app, 2);
    reg.pending.Beat = 3;
    reg.pending.Ticks = 0;
    move_selected_note(app.edit_context(), EntryPoint{400, 300, 1});
    EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::AddedNote, 2, 0, 1}, {EventKind::AddedNote, 3, 0, 2}}));
    const auto edited = notes_and_times();
    Rebuild_All_Staves(app.edit_context());
    EXPECT_EQ(edited, notes_and_times());
  }
  {
    SCOPED_TRACE("notes laid out anew");
    score.count(0, 0, kBar) = 0;
    fill({note(1, 0, 8, 60), event(EventKind::ChordNote, 2, 0, 10, 84),
          event(EventKind::AddedNote, 2, 0, 10, 47), note(2, 0, 12, 47),
          event(EventKind::Overflow, 2, 0, 12, 95)});
    load(1);
    Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
    const auto edited = notes_and_times();
    Rebuild_All_Staves(app.edit_context());
    EXPECT_EQ(edited, notes_and_times());
  }
}

TEST_F(Retiming, ATupletMarkKeepsItsMemberCountAndSpan) {
  ScoreEvent mark = event(EventKind::Tuplet, 1, 0, 12, 0);
  mark.EntryX = 3;
  fill({mark, event(EventKind::Note, 1, 0, 10, 60, kMember)});
  load(1);
  reg.Mouse_X = 250;
  app.tool.Duration_Code = 8;
  reg.pending.GlyphChar = 'G';
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(std::make_tuple(at(1).EntryX, at(1).Duration, at(1).GlyphChar),
            std::make_tuple(3, 12.0f, int32_t{'G'}));
}

TEST_F(Retiming, OnlyTheNotesOfTheEditedPartAreLaidOut) {
  fill({event(EventKind::Note, 1, 0, 10, 72, 1), event(EventKind::Note, 1, 0, 12, 60, 2),
        event(EventKind::Note, 2, 0, 10, 74, 1), event(EventKind::Note, 3, 0, 12, 62, 2)});
  load(1);
  app.tool.Duration_Code = DurationCode::Minim;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 2}, {1, 1, 0, 1}, {1, 3, 0, 4}, {1, 3, 0, 3}}));
  EXPECT_EQ(t.dialogs.beeps(), 0);
}

TEST_F(Retiming, TheTranslationsTemporaryContinuationsLeaveTheScore) {
  // A span continuation the translation left in another bar; the edit's own bar holds a note.
  fill({note(1, 0, 8)});
  put(event(EventKind::SpanContinuation, 1, 0, 0, 0), 0, kBar + 1);
  put(event(EventKind::Note, 2, 0, 8, 62), 0, kBar + 1);
  load(1);
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  ASSERT_EQ(score.count(0, 0, kBar + 1), 1);
  EXPECT_EQ(at(1, 0, kBar + 1).Kind, EventKind::Note);
}

TEST_F(Retiming, TheBarIsOrderedChordedBeamedRedrawnSoundedAndTranslated) {
  app.settings.Auto_Beam = true;
  app.settings.Immediate_Translation = true;
  int removals = 0;
  app.edit_ports.Braille_Remove_Temp_Events = [&] { ++removals; };
  fill({note(1, 0, 8), note(1, 32, 8), note(2, 0, 8), note(2, 32, 8),
        event(EventKind::ChordNote, 3, 16, 8, 60), event(EventKind::AddedNote, 1, 0, 8, 64)});
  load(6);
  app.tool.Current_Part = 0;
  reg.pending.Beat = 3;
  reg.pending.Ticks = 16;
  reg.pending.Value = 67;
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  // Ordered by time, then the chord at the new time by pitch: its highest note first.
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                        {EventKind::Note, 1, 32, 2},
                                        {EventKind::Note, 2, 0, 3},
                                        {EventKind::Note, 2, 32, 4},
                                        {EventKind::ChordNote, 3, 16, 6},
                                        {EventKind::AddedNote, 3, 16, 5}}));
  EXPECT_EQ(std::make_tuple(at(5).Value, at(6).Value), std::make_tuple(67, 60));
  expect_locator_current();
  for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(at(slot).Flags & EventFlags::Beamed, 0) << "slot " << slot;
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
  EXPECT_EQ(sounds, std::vector<int>{67});
  EXPECT_EQ(translations, 1);
  EXPECT_EQ(removals, 1);
  EXPECT_EQ(reg.Current_Slot, 0);
  EXPECT_EQ(reg.pending.Kind, EventKind::AddedNote);
  EXPECT_EQ(reg.pending.Ticks, 16);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page(0, kBar, 6).Beat, 1);  // the snapshot holds the bar as it was
}

TEST_F(Retiming, RestsAreNotSounded) {
  fill({rest(1, 0, 10)});
  load(1);
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(Retiming, AnEditThatChangesNothingKeepsTheSnapshotAndTheScoreUnchanged) {
  fill(kFourCrotchets);
  score.event(0, 0, kBar, 2).Kind |= KindHighlight;  // the selected event
  take_undo_snapshot(score, 0);
  score.Undo_Page(0, 5, 0).Kind = 7;  // marks the snapshot
  load(2);
  Notation_Edit_Bar(app.edit_context(), PointerEntry(app.reg).at());
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page(0, 5, 0).Kind, 7);
}

}  // namespace
}  // namespace vellora
