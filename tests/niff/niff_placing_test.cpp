/*
 * Drives the steps that turn NIFF slice times, durations and staff steps into events of a score
 * bar, and checks the registers, the read state and the stored events after them. Position,
 * duration and pitch are worked out separately into shared pending fields, and adding the event
 * then appends them to the bar at the cursor. Grace time, bar offsets, accidentals in force and
 * open tuplets stay in the read state from call to call, so the order of calls within a test is
 * part of what it checks.
 */
#include "niff/niff_placing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "support/failure_number.h"
#include "support/test_niff_model.h"
#include "support/test_score.h"

namespace vellora {
namespace {

using test::failure_number;

// Each test gets a fresh model with the cursor on page 0, stave 0, bar 2, which is why the tests
// look for their events at (0, 0, 2, slot). The note names are loaded first because the pitch
// tests compare them.
class NiffPlacing : public ::testing::Test {
 protected:
  NiffPlacing() {
    test::make_empty_score(model.score, 2, 20);
    read_note_name_file(model.pitch, vellora::source_data_folder() / kNoteNameFile);
    reg.Current_Page = 0;
    reg.Current_Stave = 0;
    reg.Current_Bar = 2;
  }

  void time(int num, int den) {
    model.layout.Time_Sig_Num = static_cast<int16_t>(num);
    model.layout.Time_Sig_Den = static_cast<int16_t>(den);
  }

  // Places one chunk and returns the beat, counted from 1, and the ticks within it. The grace tag
  // is set anew on each call, but time held by earlier grace notes stays in the model.
  std::pair<int, int> position(const std::string& chunk, int num, int den, int16_t grace = 0) {
    niff.chunk.id = chunk;
    niff.NIFF_Slice_Num = static_cast<int16_t>(num);
    niff.NIFF_Slice_Den = static_cast<int16_t>(den);
    niff.tags.NIFF_Grace = grace;
    NIFFRead_Event_Position(model.niff_context());
    return {reg.pending.Beat, reg.pending.Ticks};
  }

  // The code is preset to 99, which is no real duration code, so a result of 99 shows that the
  // duration was refused and the old code left alone.
  float duration(int num, int den, float before = 99) {
    model.niff.tool.length = before;
    niff.NIFF_Dur_Num = static_cast<int16_t>(num);
    niff.NIFF_Dur_Den = static_cast<int16_t>(den);
    NIFFRead_Duration_Code(model.niff_context());
    return model.niff.tool.length;
  }

  // A note of no part on the staff step at the cursor, with the duration code given.
  const ScoreEvent& add_note(int step, float code, int beat = 1, int tick = 0) {
    // The pitch step must come before the add, since it fills the pending value and note name that
    // the new event takes.
    niff.NIFF_Staff_Step = static_cast<int16_t>(step);
    NIFFRead_Step_To_Pitch(model.niff_context());
    model.niff.tool.kind = EventKind::AddedNote;
    model.niff.tool.length = code;
    reg.pending.Beat = static_cast<int16_t>(beat);
    reg.pending.Ticks = tick;
    NIFFRead_Add_Event(model.niff_context());
    return last_event();
  }

  // Slots count from 1, so the bar's event count is also the slot of its newest event. With an
  // empty bar this would name slot 0.
  const ScoreEvent& last_event() {
    return score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar,
                       score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar));
  }

  // The references below are bound to parts of the model, so it has to be declared before them.
  test::TestNiffModel model;
  Registers& reg = model.reg;
  ScoreTables& score = model.score;
  NiffReadState& niff = model.niff;
};

TEST_F(NiffPlacing, SliceTimesBecomeBeatsAndTicksOfTheBeatUnit) {
  struct Case {
    int time_num, time_den, num, den, beat, tick;
  };
  // A beat has 64 ticks, and its unit is the written one, or three of them in 6/8 and 9/16. So 3/8
  // in 4/4 is 1.5 beats, giving beat 2 tick 32, while 1/8 in 6/8 is a third of a beat, 21.33
  // ticks, giving beat 1 tick 21.
  const std::vector<Case> cases = {
      {4, 4, 1, 4, 2, 0},
      {4, 4, 3, 8, 2, 32},
      {4, 4, 0, 1, 1, 0},
      {6, 8, 3, 8, 2, 0},
      {6, 8, 1, 8, 1, 21},
      {2, 2, 1, 2, 3, 0},
      {3, 4, 3, 4, 4, 0},
      {9, 16, 3, 16, 2, 0},
      {4, 4, 63, 256, 1, 63},
      {4, 4, 127, 512, 2, 0},  // 63.5 ticks rounds to the even 64: next beat
      // Any other note value, one of its notes a beat, as the bar counts its beats.
      {3, 64, 2, 64, 3, 0},
      {6, 12, 1, 12, 2, 0},
      {4, 3, 1, 3, 2, 0},
      {5, 7, 3, 14, 2, 32},
  };
  for (const Case& c : cases) {
    time(c.time_num, c.time_den);
    EXPECT_EQ(position("tmsl", c.num, c.den), std::make_pair(c.beat, c.tick))
        << c.num << "/" << c.den << " in " << c.time_num << "/" << c.time_den;
  }
  EXPECT_EQ(failure_number([&] { position("tmsl", 1, 0); }), kFailureDivisionByZero);
  // Staves count from 0, and number 16 must be refused with a subscript failure.
  reg.Current_Stave = 16;
  EXPECT_EQ(failure_number([&] { position("tmsl", 1, 4); }), kFailureSubscript);
}

TEST_F(NiffPlacing, GraceNotesHoldTheSliceTimeUntilTheNextPlainSlice) {
  time(4, 4);
  // The calls from here on form one sequence. Each grace note takes the held time and moves it on
  // by 4 ticks, so after two of them the main note stands at tick 8.
  position("tmsl", 1, 4);
  EXPECT_EQ(position("note", 1, 4, -1), std::make_pair(2, 0));  // the grace note
  EXPECT_EQ(position("note", 1, 4, -1), std::make_pair(2, 4));  // a second grace note
  EXPECT_EQ(position("note", 1, 4), std::make_pair(2, 8));      // the main note
  EXPECT_EQ(position("slur", 1, 4), std::make_pair(2, 8));      // held time moves only with grace notes
  EXPECT_EQ(position("rest", 1, 4), std::make_pair(2, 0));      // rests take the slice time
  EXPECT_EQ(position("tmsl", 1, 2), std::make_pair(3, 0));
  EXPECT_EQ(position("note", 1, 2), std::make_pair(3, 0));  // no longer held
}

TEST_F(NiffPlacing, TimesAfterAMidBarLineCountOnFromIt) {
  time(4, 4);
  niff.NIFF_Bar = 5;
  niff.NIFF_Offset_Bar[0] = 5;
  // The offset counts beats from 1, so beat 3 is 3 * 64 = 192. A note 1/4 into the new measure
  // comes one beat later, at beat 4.
  niff.NIFF_Offset_Ticks[0] = 192;                          // a bar line at beat 3 of NIFF bar 5
  EXPECT_EQ(position("note", 1, 4), std::make_pair(4, 0));  // 1/4 into the measure after it
  EXPECT_EQ(position("rept", 1, 4), std::make_pair(3, 0));  // a repeat sign stands at the line
  EXPECT_EQ(position("note", 0, 1), std::make_pair(3, 0));
  niff.NIFF_Bar = 6;  // another bar: the shift is forgotten
  EXPECT_EQ(position("note", 1, 4), std::make_pair(2, 0));
  EXPECT_EQ(niff.NIFF_Offset_Ticks[0], 0);
  EXPECT_EQ(niff.NIFF_Offset_Bar[0], 0);
}

TEST_F(NiffPlacing, DurationsBecomeCodes) {
  // Plain values from 1/64 to 1/1 have the even codes 2 to 14, and one, two or three dots add 1,
  // 1.5 or 1.75. So 7/16, a quarter with two dots, is 11.5, and 15/512, a 1/64 with three, is
  // 3.75. Fractions are compared by value: 2/8 and -1/-4 both count as a quarter.
  const std::vector<std::tuple<int, int, float>> cases = {
      {1, 64, 2},
      {15, 512, 3.75},
      {1, 8, 8},
      {3, 8, 11},
      {7, 16, 11.5},
      {15, 16, 13.75},
      {1, 1, 14},
      {2, 8, 10},
      {-1, -4, 10},
      // Tuplet notes are written as the next longer plain value.
      {1, 12, 8},
      {1, 6, 10},
      {1, 24, 6},
      {1, 20, 6},
      {1, 10, 8},
      {2, 3, 14},
      // No single note value: the code stays.
      {5, 8, 99},
      {3, 2, 99},
      {0, 4, 99},
      {-1, 4, 99},
      {2, 1, 99},
      {1, 128, 99},
  };
  for (const auto& [num, den, code] : cases) EXPECT_EQ(duration(num, den), code) << num << "/" << den;
  EXPECT_EQ(failure_number([&] { duration(1, 0); }), kFailureDivisionByZero);
}

TEST_F(NiffPlacing, StaffStepsBecomePitchesUnderTheClefAndKey) {
  struct Case {
    int16_t clef;
    int key;
    int step;
    const char* name;
    int value;
    float entry_y;
  };
  // Step 0 is the bottom line and each step moves one letter, and 50 units of y up from 900, so
  // step 4 lies at 700. Step 255 is the octet for -1, one step below the stave, which gives D4 at
  // 950 in the treble clef.
  const std::vector<Case> cases = {
      {ClefCode::Treble, 0, 0, "E4", 64, 900},   {ClefCode::Treble, 0, 4, "B4", 71, 700},
      {ClefCode::Treble, 0, 255, "D4", 62, 950}, {ClefCode::Treble, 0, 5, "C5", 72, 650},
      {ClefCode::Treble, 0, -3, "B3", 59, 1050}, {ClefCode::Bass, 0, 4, "D3", 50, 700},
      {ClefCode::Bass, 0, 10, "C4", 60, 400},    {ClefCode::Alto, 0, 4, "C4", 60, 700},
      {ClefCode::Tenor, 0, 4, "A3", 57, 700},    {ClefCode::Treble, 1, 8, "F#5", 78, 500},
      {ClefCode::Treble, -1, 4, "Bb4", 70, 700}, {ClefCode::Bass, -2, 5, "Eb3", 51, 650},
  };
  reg.Mouse_Y = 123;
  for (const Case& c : cases) {
    // The clef in force is read from the first event of bar 1, so changing that event's value
    // changes the clef for bar 2.
    score.event(0, 0, 1, 1).Value = c.clef;
    score.Bar_Table(2).Key = static_cast<int16_t>(c.key);
    niff.NIFF_Bar = 2;
    niff.NIFF_Staff_Step = static_cast<int16_t>(c.step);
    NIFFRead_Step_To_Pitch(model.niff_context());
    EXPECT_EQ(reg.Note_Name, c.name) << c.step;
    EXPECT_EQ(reg.pending.Value, c.value) << c.step;
    EXPECT_EQ(niff.entry.y, c.entry_y) << c.step;
    EXPECT_EQ(reg.Mouse_Y, 123) << c.step;  // the pointer stays where it was
  }
}

TEST_F(NiffPlacing, TheKeyOfABarBeyondTheTableIsTheLastOnes) {
  // The table ends at bar 5, so bar 40 has no entry of its own and must not be looked up directly.
  score.Bar_Table.redim({5});
  score.Bar_Table(5).Key = 2;
  niff.NIFF_Bar = 40;
  niff.NIFF_Staff_Step = 1;  // F4, raised in D major
  NIFFRead_Step_To_Pitch(model.niff_context());
  EXPECT_EQ(reg.Note_Name, "F#4");
  EXPECT_EQ(reg.Key_Sig, 2);
}

TEST_F(NiffPlacing, ANaturalInForceCancelsTheKeySignature) {
  niff.NIFF_Bar = 2;
  for (int key : {1, -1}) {
    score.Bar_Table(2).Key = static_cast<int16_t>(key);
    const int step = key > 0 ? 8 : 4;  // F5 in G major, B4 in F major
    // The memory is indexed by staff step plus 64, which leaves room for steps below the stave.
    // With the natural in force F5 becomes 77 instead of 78, and B4 becomes 71 instead of 70.
    niff.Accidental_Memory(step + 64) = AccidentalCode::Natural;
    const ScoreEvent& plain = add_note(step, 10);
    EXPECT_EQ(plain.Accidental, AccidentalCode::ImpliedNatural);
    EXPECT_EQ(plain.Value, key > 0 ? 77 : 71);
    // A sharp or flat in memory, or a letter the key leaves alone, keeps the key's pitch.
    niff.Accidental_Memory(step + 64) = key > 0 ? AccidentalCode::Sharp : AccidentalCode::Flat;
    EXPECT_EQ(add_note(step, 10, 2).Accidental, AccidentalCode::NoAccidental);
    niff.Accidental_Memory(5 + 64) = AccidentalCode::Natural;  // C5
    const ScoreEvent& unaltered = add_note(5, 10, 3);
    EXPECT_EQ(unaltered.Accidental, AccidentalCode::NoAccidental);
    EXPECT_EQ(unaltered.Value, 72);
    // Without this the natural on C5 and the sharp on F5 would still be in force when the second
    // key is tried.
    niff.Accidental_Memory.clear();
  }
}

TEST_F(NiffPlacing, EventsAreAppendedWithIdsAndChordsFormAtOneTimeAndDuration) {
  // Taken as a copy, so the checks below see the event as it was when added, whatever later adds
  // do to the bar.
  const ScoreEvent first = add_note(0, 10, 2, 0);
  add_note(2, 10, 2, 0);
  add_note(4, 8, 2, 0);  // another duration: not in the chord
  add_note(6, 10, 2, 0);
  reg.pending.Value = RestValue;
  reg.Note_Name = "Rest";
  NIFFRead_Add_Event(model.niff_context());  // a rest of another voice at that time stays a rest
  // Kind 12 is a note or rest of its own, 9 a chord note. The fourth event joins the first two
  // although the one just before it has another duration, so the search for a chord must look
  // further back than the last slot.
  std::vector<int> kinds;
  for (int slot = 1; slot <= score.count(0, 0, 2); ++slot) kinds.push_back(score.event(0, 0, 2, slot).Kind);
  EXPECT_EQ(kinds, (std::vector<int>{12, 9, 12, 9, 12}));
  EXPECT_EQ(first.Value, 64);
  EXPECT_EQ(first.EventId, 1);
  EXPECT_EQ(score.Last_Event_Id, 5);
  EXPECT_EQ(score.Event_Locator(4), (EventLocation{0, 0, 2, 4}));
  EXPECT_EQ(niff.NIFF_Last_Slot, 5);
  EXPECT_EQ(niff.NIFF_Rest_Added, -1);
  EXPECT_EQ(reg.pending.Flags, 0);
  EXPECT_EQ(reg.pending.PartnerId, 0);
}

TEST_F(NiffPlacing, TheThirtyThirdEventOfABarGrowsEveryBar) {
  // Each note has its own beat, so none joins a chord. The undo page has to grow along with the
  // score, or it could not hold a bar of 33 events.
  for (int i = 0; i < 33; ++i) add_note(i % 8, 10, 1 + i, 0);
  EXPECT_EQ(score.count(0, 0, 2), 33);
  EXPECT_EQ(score.Max_Events_Per_Bar, 33);
  EXPECT_EQ(score.Score.upper(3), 33);
  EXPECT_EQ(score.Undo_Page.upper(2), 33);
  EXPECT_EQ(score.event(0, 0, 2, 33).Beat, 33);
}

TEST_F(NiffPlacing, ABarIsNotGrownPastWhatAScoreCanHold) {
  test::make_empty_score(model.score, 16, 32, 2);  // 16 staves of 2 bars on 3 pages
  // Only the count is raised, without real events, so the next add asks for slot 30001. The
  // refusal must come before anything is changed: the bounds and the last event id stay as they
  // were.
  score.count(0, 0, 2) = 30000;                    // every bar would need 30001 slots
  const auto bounds = score.Score.bounds();
  EXPECT_EQ(failure_number([&] { add_note(4, 10); }), kFailureOutOfMemory);
  EXPECT_EQ(score.Score.bounds(), bounds);
  EXPECT_EQ(score.Last_Event_Id, 0);
}

TEST_F(NiffPlacing, TheStemChunkTurnsStemsOfNotesOfNoPart) {
  // The flag means a stem turned against its usual side, not a direction. Notes above the middle
  // line normally have stems down, so an upward stem flips step 8 but leaves step 0 alone, and a
  // downward one does the reverse.
  niff.NIFF_Stem_Dir = 1;                                      // up
  EXPECT_NE(add_note(8, 10).Flags & EventFlags::StemFlip, 0);  // above the middle line
  EXPECT_EQ(add_note(0, 10, 2).Flags & EventFlags::StemFlip, 0);
  niff.NIFF_Stem_Dir = 2;  // down
  EXPECT_NE(add_note(0, 10, 3).Flags & EventFlags::StemFlip, 0);
  EXPECT_EQ(add_note(8, 10, 4).Flags & EventFlags::StemFlip, 0);
  model.niff.tool.part = 1;  // a part's stems are its own
  // Tick 32 keeps this note out of a chord with the one added at beat 4 just before.
  EXPECT_EQ(add_note(0, 10, 4, 32).Flags & EventFlags::StemFlip, 0);
}

TEST_F(NiffPlacing, AnOpenTupletGroupFlagsItsNotesAndMakesItsEventAtTheLast) {
  const auto tuplet_events = [this] {
    int found = 0;
    for (int slot = 1; slot <= score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar); ++slot)
      if (score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, slot).Kind == EventKind::Tuplet)
        ++found;
    return found;
  };
  // The group counts times rather than notes. The ticks 0, 21 and 43 are thirds of a 64-tick beat,
  // and the third of them uses up the count and adds the tuplet event. An open group is told by
  // its count, since 0 is a valid tuplet id.
  niff.tags.NIFF_Tuplet_Table(0) = 3;  // tuplet object 0: three notes
  niff.NIFF_Part_Tuplets[0].TupletId = 0;
  niff.NIFF_Part_Tuplets[0].Count = 3;
  EXPECT_NE(add_note(0, 8, 1, 0).Flags & EventFlags::TupletMember, 0);
  EXPECT_NE(add_note(2, 8, 1, 0).Flags & EventFlags::TupletMember, 0);  // chord note: not counted
  EXPECT_NE(add_note(1, 8, 1, 21).Flags & EventFlags::TupletMember, 0);
  EXPECT_EQ(tuplet_events(), 0);
  add_note(2, 8, 1, 43);
  EXPECT_EQ(tuplet_events(), 1);
  EXPECT_EQ(niff.NIFF_Part_Tuplets[0].Count, 0);
  EXPECT_EQ(add_note(3, 8, 2, 0).Flags & EventFlags::TupletMember, 0);
  EXPECT_EQ(tuplet_events(), 1);
}

TEST_F(NiffPlacing, TextEventsTakeTheFirstFreeTextFromOne) {
  score.Text_Strings(1) = "taken";
  model.niff.tool.kind = EventKind::Expression;
  NIFFRead_Add_Text_Event(model.niff_context(), "dolce");
  EXPECT_EQ(score.Text_Strings(2), "dolce");
  EXPECT_EQ(last_event().GlyphChar, 2);
  EXPECT_EQ(last_event().Kind, EventKind::Expression);
  // Fills the remaining texts up to the last usable index, one below the table's count. A text
  // that finds no free place must fail before its event is appended, so that no event points to a
  // missing text.
  for (int i = 3; i < kTextStringCount; ++i) score.Text_Strings(i) = "x";
  const int events = score.count(0, 0, 2);
  EXPECT_EQ(failure_number([&] { NIFFRead_Add_Text_Event(model.niff_context(), "full"); }),
            kFailureSubscript);
  EXPECT_EQ(score.count(0, 0, 2), events);
}

}  // namespace
}  // namespace vellora
