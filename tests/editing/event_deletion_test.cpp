#include "editing/event_deletion.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "editing/editing_fixture.h"
#include "editing/score_rebuild.h"

namespace vellora {
namespace {

using test::event;
using test::note;
using test::Placed;
using test::rest;

class Deleting : public test::EditingTest {};

TEST_F(Deleting, AQuaverMovesTheLaterNotesAndRestsBackAndTheLocatorFollows) {
  fill({note(1, 0, 8), note(1, 32, 8), note(2, 0, 10), rest(3, 0, 10)});  // ids 1..4
  select(2);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 1}, {1, 1, 32, 3}, {2, 2, 32, 4}}));
  EXPECT_EQ(at(4), ScoreEvent{});
  EXPECT_EQ(score.Event_Locator(2), EventLocation{});
  expect_locator_current();
  EXPECT_EQ(reg.Current_Slot, 0);
  EXPECT_EQ(std::make_tuple(reg.pending.Beat, reg.pending.Ticks), std::make_tuple(2, 32));
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
  EXPECT_TRUE(t.dialogs.asked().empty());
}

TEST_F(Deleting, ADottedCrotchetMovesTheNextNoteBackByOneAndAHalfBeats) {
  fill({note(1, 0, 11), note(2, 32, 10)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 2}}));
}

// The later note moves back by the deleted length as the bar geometry measures it, whatever the
// time signature: in compound time a beat is dotted, and x/32 counts six to the beat.
struct TimeCase {
  int num, den;
  float deleted;
  int beat, tick;          // the later note before
  int new_beat, new_tick;  // and after
};
class DeletingInEveryTime : public Deleting, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(DeletingInEveryTime, LaterNotesMoveBackByTheMeasuredLength) {
  const TimeCase c = GetParam();
  time(c.num, c.den);
  fill({note(1, 0, c.deleted), note(c.beat, c.tick, 8)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{1, c.new_beat, c.new_tick, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Times, DeletingInEveryTime,
                         ::testing::Values(TimeCase{4, 4, 8, 1, 32, 1, 0},    // quaver: 32
                                           TimeCase{4, 4, 12, 3, 0, 1, 0},    // minim: 128
                                           TimeCase{2, 2, 10, 2, 0, 1, 0},    // crotchet in 2/2: 64
                                           TimeCase{6, 8, 8, 1, 21, 1, 0},    // quaver in 6/8: 21.33
                                           TimeCase{6, 8, 8, 2, 0, 1, 43},    // 128 - 21.33
                                           TimeCase{6, 8, 10, 2, 0, 1, 21},   // crotchet in 6/8: 42.67
                                           TimeCase{3, 16, 6, 1, 43, 1, 22},  // semiquaver in 3/16: 21.33
                                           TimeCase{6, 16, 8, 2, 0, 1, 21},   // quaver in 6/16: 42.67
                                           TimeCase{6, 32, 4, 1, 32, 1, 21},  // demisemiquaver in 6/32: 10.67
                                           TimeCase{12, 32, 6, 2, 0, 1, 43}));  // semiquaver in 12/32: 21.33

TEST_F(Deleting, OnlyNotesRestsTupletMarksAndChordNotesOfPlainNotesMove) {
  fill({note(1, 0, 8),                                          // deleted
        event(EventKind::Tuplet, 1, 32, 10, 0),                 // moves, keeps its count and span
        event(EventKind::ChordNote, 1, 32, 8), note(1, 32, 8),  // chord of a plain note: moves
        event(EventKind::ChordNote, 2, 0, 8), event(EventKind::AddedNote, 2, 0, 8),  // keeps its time
        event(EventKind::Expression, 2, 32), event(EventKind::Crescendo, 2, 32, 0, HairpinFirstPoint),
        event(EventKind::BarLine, 4, 64, 0, EndBar), rest(3, 0, 8)});
  score.event(0, 0, kBar, 2).EntryX = 3;
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Tuplet, 1, 0, 2},
                                        {EventKind::ChordNote, 1, 0, 3},
                                        {EventKind::Note, 1, 0, 4},
                                        {EventKind::ChordNote, 2, 0, 5},
                                        {EventKind::AddedNote, 2, 0, 6},
                                        {EventKind::Expression, 2, 32, 7},
                                        {EventKind::Crescendo, 2, 32, 8},
                                        {EventKind::BarLine, 4, 64, 9},
                                        {EventKind::Rest, 2, 32, 10}}));
  EXPECT_EQ(at(1).EntryX, 3);
  EXPECT_EQ(at(1).Duration, 10);
  expect_locator_current();
}

// Left alone at its time by the rest that moved back, it is the note there, as a load makes it.
TEST_F(Deleting, AChordNoteBeforeARestKeepsItsTime) {
  fill({note(1, 0, 8), event(EventKind::ChordNote, 1, 32, 8), rest(1, 32, 8)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 32, 2}, {EventKind::Rest, 1, 0, 3}}));
}

class DeletingUntimed : public Deleting, public ::testing::WithParamInterface<int16_t> {};

TEST_P(DeletingUntimed, MovesNothingInTime) {
  fill({event(GetParam(), 1, 0, 8), note(2, 0, 8)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 2, 0, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeletingUntimed,
                         ::testing::Values(EventKind::AddedNote, EventKind::ChordNote, EventKind::Overflow,
                                           EventKind::BarLine, EventKind::Expression));

TEST_F(Deleting, TheBaseNoteOfAChordLeavesItsChordNoteAsBaseAndTheBarInTime) {
  fill({event(EventKind::ChordNote, 1, 0, 10, 64), event(EventKind::ChordNote, 1, 0, 10, 67),
        note(1, 0, 10, 60), note(2, 0, 10)});
  select(3);
  Notation_DelNote(app.edit_context());
  // The chord note before the base took its place; the chord, ordered again, puts its highest
  // note first and its lowest as the base.
  EXPECT_EQ(bar(),
            (std::vector<Placed>{
                {EventKind::ChordNote, 1, 0, 2}, {EventKind::Note, 1, 0, 1}, {EventKind::Note, 2, 0, 4}}));
  EXPECT_EQ(std::make_tuple(at(1).Value, at(2).Value), std::make_tuple(67, 64));
  expect_locator_current();
}

// Event Info's Delete of one note of a chord of semibreves, the palette's length a crotchet: the
// notes left are ordered again and keep their length, whichever note goes.
TEST_F(Deleting, TheNotesOfAChordKeepTheirLengthWhateverTheEditModeAndLengthInHand) {
  app.tool.Duration_Code = DurationCode::Crot;
  app.tool.Current_Part = 0;
  for (const int mode : {EditMode::ModeEventInfo, EditMode::ModeAdd})
    for (const int16_t deleted : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", slot " << deleted);
      app.tool.Edit_Mode = mode;
      score.count(0, 0, kBar) = 0;
      fill({event(EventKind::ChordNote, 1, 0, DurationCode::SBreve, 67),
            event(EventKind::ChordNote, 1, 0, DurationCode::SBreve, 64),
            note(1, 0, DurationCode::SBreve, 60)});
      select(deleted);
      Notation_DelNote(app.edit_context());
      ASSERT_EQ(score.count(0, 0, kBar), 2);
      EXPECT_EQ(at(1).Duration, DurationCode::SBreve);
      EXPECT_EQ(at(2).Duration, DurationCode::SBreve);
    }
}

// A note deleted moves the later notes of its part back: onto the time of a chord of added notes,
// or away from one whose added note, chord note and overflow note a load then takes for one chord.
// The bar is left as a load orders it, so the score saved loads back with the same events.
struct MovedBackCase {
  const char* what;
  std::vector<ScoreEvent> bar;
};
class DeletingBeforeAChord : public Deleting, public ::testing::WithParamInterface<MovedBackCase> {};

TEST_P(DeletingBeforeAChord, LeavesTheBarALoadGives) {
  fill(GetParam().bar);
  select(1);
  Notation_DelNote(app.edit_context());
  const auto edited = notes_and_times();
  Notation_Rebuild_Score(app.edit_context());
  EXPECT_EQ(edited, notes_and_times());
}

INSTANTIATE_TEST_SUITE_P(
    Chords, DeletingBeforeAChord,
    ::testing::Values(MovedBackCase{"onto",
                                    {note(1, 0, 8, 60), event(EventKind::ChordNote, 1, 32, 8, 74),
                                     event(EventKind::AddedNote, 1, 32, 8, 74), note(2, 0, 8, 74)}},
                      MovedBackCase{"away",
                                    {note(1, 0, 8, 60), event(EventKind::ChordNote, 2, 0, 10, 84),
                                     event(EventKind::AddedNote, 2, 0, 10, 47), note(2, 0, 12, 47),
                                     event(EventKind::Overflow, 2, 0, 12, 95)}}),
    [](const ::testing::TestParamInfo<MovedBackCase>& c) { return std::string(c.param.what); });

TEST_F(Deleting, TheStaveComesFromTheCursorsStavePicture) {
  fill({note(1, 0, 10)}, 1);
  fill({note(1, 0, 10)}, 0);
  select(1, 0);
  reg.Current_Line = 5;  // a picture of stave 1
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(0, 1, kBar), 0);
  EXPECT_EQ(score.count(0, 0, kBar), 1);
  EXPECT_EQ(reg.Current_Stave, 0);
}

TEST_F(Deleting, NoCursorEventOrASlotBeyondTheBarChangesNothing) {
  fill({note(1, 0, 10)});
  for (int slot : {0, 2}) {
    select(slot);
    Notation_DelNote(app.edit_context());
    EXPECT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 1}}));
    EXPECT_EQ(reg.Current_Slot, 0);
  }
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_TRUE(app.notation_window.page_redraws().empty());
}

TEST_F(Deleting, TheOnlyEventLeavesAnEmptyBar) {
  fill({note(1, 0, 10)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(0, 0, kBar), 0);
  EXPECT_EQ(at(1), ScoreEvent{});
}

TEST_F(Deleting, EitherEndOfATieTakesTheOtherEvenOnAnotherPage) {
  test::make_empty_score(app, 2, 20, 1);
  ScoreEvent start = event(EventKind::TieSlurStart, 4, 32, 0, 0);
  start.PartnerId = 2;
  put(start, 1, 10, 0);  // id 1
  ScoreEvent end = event(EventKind::TieSlurEnd, 1, 0, 0, 0);
  end.PartnerId = 1;
  put(end, 1, 1, 1);   // id 2
  select(4, 1, 1, 1);  // after the clef, key and time
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(1, 1, 1), 3);
  EXPECT_EQ(score.count(0, 1, 10), 0);
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Stave, reg.Current_Bar), std::make_tuple(1, 1, 1));
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{1});
}

TEST_F(Deleting, ASpanEndWithoutAPartnerThatExistsGoesAlone) {
  fill({event(EventKind::TieSlurStart, 1, 0, 0, 0), event(EventKind::TieSlurEnd, 2, 0, 0, 0)});
  score.event(0, 0, kBar, 1).PartnerId = 99;
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::TieSlurEnd, 2, 0, 2}}));
}

// A damaged file can link a span to an event of another sort: that event is no end of it and
// stays, with everything the chain of partners would have gone on to.
struct ForeignPartner {
  int16_t span;     // the kind of the event deleted
  int16_t partner;  // the kind of the event its partner id names
};
class DeletingWithAForeignPartner : public Deleting, public ::testing::WithParamInterface<ForeignPartner> {};

TEST_P(DeletingWithAForeignPartner, TheSpanGoesAloneAndThePartnerStays) {
  const ForeignPartner c = GetParam();
  ScoreEvent partner = event(c.partner, 1, 0, c.partner == EventKind::Note ? 10.0f : 0.0f);
  partner.PartnerId = 1;  // names the span back: the chain would go on from it too
  fill({event(c.span, 2, 0, 0, c.span == EventKind::Crescendo ? HairpinFirstPoint : 60), note(3, 0, 10)});
  put(partner, 1);  // id 3, on the other stave
  score.event(0, 0, kBar, 1).PartnerId = 3;
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 3, 0, 2}}));
  EXPECT_EQ(bar(1), (std::vector<Placed>{{c.partner, 1, 0, 3}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeletingWithAForeignPartner,
                         ::testing::Values(ForeignPartner{EventKind::TieSlurStart, EventKind::Clef},
                                           ForeignPartner{EventKind::TieSlurEnd, EventKind::Note},
                                           ForeignPartner{EventKind::TieSlurStart, EventKind::Crescendo},
                                           ForeignPartner{EventKind::Crescendo, EventKind::TieSlurEnd},
                                           ForeignPartner{EventKind::Decrescendo, EventKind::Expression}));

TEST_F(Deleting, AHairpinStartWithoutPartnerTakesTheFirstEndMarkerOfItsBarOrALaterOne) {
  const ScoreEvent start = event(EventKind::Crescendo, 2, 0, 0, HairpinFirstPoint);
  const ScoreEvent end = event(EventKind::Crescendo, 3, 0, 0, HairpinSecondPoint);
  // An end marker in the bar itself, searched from slot 1.
  fill({end, start, note(2, 0, 10)});
  select(2);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 2, 0, 3}}));
  // None in its bar: the next bar of the page that has one.
  fill({start}, 0, 5);
  fill({end, end}, 0, 7);
  select(1, 0, 5);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(0, 0, 5), 0);
  EXPECT_EQ(score.count(0, 0, 7), 1);
  EXPECT_EQ(reg.Current_Bar, 5);
  // An end marker without partner goes alone.
  fill({start}, 0, 8);
  select(1, 0, 7);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(0, 0, 7), 0);
  EXPECT_EQ(score.count(0, 0, 8), 1);
}

TEST_F(Deleting, TextsFreeTheirSlotAndAMultiMeasureRestOnTheTopStaveRebuilds) {
  score.Text_Strings(4) = "@4";
  score.Text_Strings(5) = "@4";
  score.Text_Strings(6) = "dolce";
  ScoreEvent text = event(EventKind::Expression, 1, 0, 0, 0);
  text.GlyphChar = 4;
  put(text, 0);
  text.GlyphChar = 5;
  put(text, 1);
  text.GlyphChar = 6;
  put(text, 0, 4);
  select(1, 1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(score.Text_Strings(5), "");
  select(1, 0, 4);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(score.Text_Strings(6), "");
  select(1, 0);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(score.Text_Strings(4), "");
  EXPECT_EQ(store_text_string(score, "new"), 0);  // the first empty entry
}

TEST_F(Deleting, AMidBarClefRebuildsTheScore) {
  fill({note(1, 0, 10), event(EventKind::ClefChange, 3, 16, 0, ClefCode::Bass)});
  select(2);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(rebuilds, 1);
  EXPECT_FALSE(app.MidiInfo.visible());
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(rebuilds, 1);
}

// Deleting the crotchet pulls the note after the bass clef change back before it: the note is
// spelled and placed again under the treble clef in force at its new time, as a load places it.
TEST_F(Deleting, ANoteMovedBackPastAClefChangeStandsUnderTheClefBeforeIt) {
  for (const bool auto_beam : {false, true}) {
    SCOPED_TRACE(auto_beam);
    app.settings.Auto_Beam = auto_beam;
    fill({note(1, 0, DurationCode::Crot, 72), event(EventKind::ClefChange, 2, 32, 0, ClefCode::Bass),
          note(3, 0, DurationCode::Crot, 50)});
    Rebuild_All_Staves(app.edit_context());
    const int32_t under_bass = at(3).StaffY;
    select(1);
    Notation_DelNote(app.edit_context());
    const auto moved = [&]() -> const ScoreEvent& { return at(at(1).Value == 50 ? 1 : 2); };
    ASSERT_EQ(moved().Value, 50);
    EXPECT_EQ(std::make_tuple(moved().Beat, moved().Ticks), std::make_tuple(2, 0));
    EXPECT_NE(moved().StaffY, under_bass);
    const ScoreEvent placed = moved();
    Rebuild_All_Staves(app.edit_context());
    EXPECT_EQ(moved(), placed);
  }
}

TEST_F(Deleting, AutoBeamRegroupsTheBeatOfTheDeletion) {
  app.settings.Auto_Beam = true;
  fill({note(1, 0, 8), note(1, 32, 8), note(3, 0, 8),
        event(EventKind::AddedNote, 3, 16, 8, 62, EventFlags::Grace), note(3, 32, 8)});
  select(4);
  Notation_DelNote(app.edit_context());
  // The grace note no longer splits beat 3; beat 1 is not regrouped.
  EXPECT_NE(at(3).Flags & EventFlags::Beamed, 0);
  EXPECT_NE(at(4).Flags & EventFlags::Beamed, 0);
  EXPECT_EQ(at(1).Flags & EventFlags::Beamed, 0);
}

// Deleting beat 1's crotchet pulls beat 2's semiquavers back into beat 1 and beat 3's into beat 2:
// both beats are grouped, as a load of the saved score groups them.
TEST_F(Deleting, AutoBeamRegroupsEveryBeatTheRetimedNotesReach) {
  app.settings.Auto_Beam = true;
  fill({note(1, 0, DurationCode::Crot), note(2, 0, DurationCode::SQuav), note(2, 16, DurationCode::SQuav),
        note(3, 0, DurationCode::SQuav), note(3, 16, DurationCode::SQuav)});
  select(1);
  Notation_DelNote(app.edit_context());
  ASSERT_EQ(bar(), (std::vector<Placed>{{1, 1, 0, 2}, {1, 1, 16, 3}, {1, 2, 0, 4}, {1, 2, 16, 5}}));
  for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(at(slot).Flags & EventFlags::Beamed, 0) << "slot " << slot;
}

// Deleting the crotchet pulls the last quaver back into beat 1, before the note entered with its
// own time in beat 2 that stood before it: the two quavers of beat 1 are grouped, as a load of the
// saved score, which orders the bar first, groups them.
TEST_F(Deleting, AutoBeamGroupsTheRetimedNotesInTheirNewOrder) {
  app.settings.Auto_Beam = true;
  fill({note(1, 0, DurationCode::Quav), note(1, 32, DurationCode::Crot, 62),
        event(EventKind::AddedNote, 2, 32, DurationCode::Crot, 64), note(2, 32, DurationCode::Quav, 65)});
  select(2);
  Notation_DelNote(app.edit_context());
  ASSERT_EQ(bar(),
            (std::vector<Placed>{
                {EventKind::Note, 1, 0, 1}, {EventKind::Note, 1, 32, 4}, {EventKind::AddedNote, 2, 32, 3}}));
  EXPECT_NE(at(1).Flags & EventFlags::Beamed, 0);
  EXPECT_NE(at(2).Flags & EventFlags::Beamed, 0);
  expect_locator_current();
}

// Notes of every part move back: the lower part's quaver pulled into beat 1 is grouped with the one
// there while the palette is on the upper part, as a load with the palette on the lower part
// groups them.
TEST_F(Deleting, AutoBeamGroupsTheRetimedNotesOfEveryPart) {
  app.settings.Auto_Beam = true;
  constexpr int32_t kLower = 2;
  fill({event(EventKind::Note, 1, 0, DurationCode::Quav, 48, kLower), note(1, 32, DurationCode::Crot, 62),
        event(EventKind::Note, 2, 32, DurationCode::Quav, 50, kLower)});
  app.tool.Current_Part = 1;
  select(2);
  Notation_DelNote(app.edit_context());
  ASSERT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1}, {EventKind::Note, 1, 32, 3}}));
  EXPECT_EQ(at(1).Flags, kLower | EventFlags::Beamed);
  EXPECT_EQ(at(2).Flags, kLower | EventFlags::Beamed);
}

TEST_F(Deleting, TemporarySpanContinuationsLeaveTheScoreUnchanged) {
  fill({event(EventKind::SpanContinuation, 4, 63, 0, 0)});
  select(1);
  Notation_DelNote(app.edit_context());
  EXPECT_EQ(score.count(0, 0, kBar), 0);
  EXPECT_FALSE(reg.Score_Changed);
}

// Blocks.

class DeletingBlocks : public test::EditingTest {
 protected:
  // Beat 2 of bar 3 stands at x 266.25.
  void SetUp() override {
    fill({note(1, 0, 10), note(2, 0, 10), note(3, 0, 10)});
    for (int i = 1; i <= 3; ++i) score.event(0, 0, kBar, i).StaffY = 700;
  }
};

struct RectangleCase {
  double left, top, width, height;
  bool inside;
};
class DeletingBlockEdges : public DeletingBlocks, public ::testing::WithParamInterface<RectangleCase> {};

// The note at beat 2 stands at x 266.25, StaffY 700.
TEST_P(DeletingBlockEdges, TheRectangleHoldsItsRoundedSidesButNotItsTopOrBottom) {
  const RectangleCase c = GetParam();
  select_rectangle(c.left, c.top, c.width, c.height);
  Notation_Del_Block(app.edit_context());
  const std::vector<Placed> kept = c.inside ? std::vector<Placed>{{1, 1, 0, 1}, {1, 2, 0, 3}}
                                            : std::vector<Placed>{{1, 1, 0, 1}, {1, 2, 0, 2}, {1, 3, 0, 3}};
  EXPECT_EQ(bar(), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DeletingBlockEdges,
    ::testing::Values(RectangleCase{266.5, 600, 10, 200, true},   // left rounds to the even 266
                      RectangleCase{266.6, 600, 10, 200, false},  // left rounds to 267
                      RectangleCase{200, 600, 66.4, 200, true},   // right rounds to 266
                      RectangleCase{200, 600, 65.5, 200, true},   // right rounds to the even 266
                      RectangleCase{200, 600, 65.4, 200, false},  // right rounds to 265
                      RectangleCase{200, 700, 60, 200, false},    // StaffY on the top
                      RectangleCase{200, 500, 60, 200, false},    // StaffY on the bottom
                      RectangleCase{200, 699, 70, 2, true}));

TEST_F(DeletingBlocks, OnlyTheBarTheSelectionBeganInLosesItsEventsWithTheirPartners) {
  put(note(1, 0, 10), 0, 4);  // the other bar of the picture, at x 747 or so
  ScoreEvent& tie_start = score.event(0, 0, kBar, 2);
  ScoreEvent end = event(EventKind::TieSlurEnd, 1, 0, 0, 0);
  end.PartnerId = tie_start.EventId;
  const int32_t end_id = put(end, 0, 6).EventId;
  tie_start.Kind = EventKind::TieSlurStart;
  tie_start.PartnerId = end_id;
  score.event(0, 0, kBar, 1).Kind = EventKind::Note | KindHighlight;  // the cursor event
  fill({event(EventKind::BarLine, 2, 32, 0, EndBar)});
  score.event(0, 0, kBar, 4).StaffY = 700;
  const ui::Shape& shape = select_rectangle(100, 600, 1100, 200);
  Notation_Del_Block(app.edit_context());
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note | KindHighlight, 1, 0, 1},
                                        {EventKind::BarLine, 2, 32, 6}}));
  EXPECT_EQ(score.count(0, 0, 4), 1);
  EXPECT_EQ(score.count(0, 0, 6), 0);
  EXPECT_EQ(shape.bounds(), ui::ShapeBounds{});
  EXPECT_FALSE(shape.visible());
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page_Number, 0);
  EXPECT_EQ(score.Undo_Page(0, kBar, 0).Kind, 4);  // the bar as it was before the cut
}

TEST_F(DeletingBlocks, AnEmptyRectangleKeepsTheLastSnapshotAndLeavesTheScoreUnchanged) {
  reg.Current_Page = 0;
  take_undo_snapshot(score, 0);
  put(note(4, 0, 10));  // an edit after that snapshot
  const ui::Shape& shape = select_rectangle(0, 0, 0, 0);
  Notation_Del_Block(app.edit_context());
  EXPECT_EQ(score.count(0, 0, kBar), 4);
  EXPECT_EQ(score.Undo_Page(0, kBar, 0).Kind, 3);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_FALSE(shape.visible());
}

TEST_F(DeletingBlocks, ABarWithoutAStavePictureIsLeftAlone) {
  select_rectangle(100, 0, 1000, 1400);
  reg.Current_Bar = 9;  // picture 8, not loaded
  Notation_Del_Block(app.edit_context());
  EXPECT_EQ(score.count(0, 0, 9), 0);
  EXPECT_EQ(score.count(0, 0, kBar), 3);
  EXPECT_EQ(score.Undo_Page_Number, -1);
  EXPECT_TRUE(t.dialogs.asked().empty());
}

}  // namespace
}  // namespace vellora
