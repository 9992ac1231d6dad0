// The changes at a measure of the page shown: time and key in the bar records, a clef change, a
// multiple measure rest, and the refusals that leave the score as it was. Built on the score model
// and the edit ports alone.

#include "editing/bar_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/failure_scope.h"
#include "config/build_folders.h"
#include "editing/room_for_events.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/note_glyph.h"
#include "score/pitch_tables.h"
#include "score/score_file_room.h"
#include "support/pitch_names.h"
#include "support/test_edit_model.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

// What an insertion left in the registers when it asked for its note to sound.
struct Insertion {
  int16_t tool_state, page, stave, bar, beat;
  int32_t tick, glyph;
  int32_t value;
  bool operator==(const Insertion&) const = default;
};

class BarChangesTest : public ::testing::Test {
 protected:
  // Two pages of two staves, ten bars a page, treble clefs, C major, 4/4.
  BarChangesTest() {
    make_empty_score(m.score, 2, 20, 1);
    m.layout.Time_Sig_Num = m.layout.Time_Sig_Den = 4;
    m.ports.Midi_Midi_Sound_Note = [this](float&) {
      const Registers& r = m.reg;
      inserted.push_back({r.pending.Kind, r.Current_Page, r.Current_Stave, r.Current_Bar, r.pending.Beat,
                          r.pending.Ticks, r.pending.GlyphChar, r.pending.Value});
    };
    m.tool.Tool_State = EventKind::Note;
    m.tool.Duration_Code = 10;
  }
  // Common time at measure `measure` of the page shown, the clef in force and C major.
  BarChanges at(double measure, double beat = 1) const {
    return BarChanges{.named_time = CommonTime,
                      .clef = ClefCode::Treble,
                      .measure_typed = std::to_string(static_cast<int>(measure)),
                      .measure = measure,
                      .beat = beat};
  }
  std::optional<std::string> insert(const BarChanges& changes) {
    EntryPoint at{m.reg.Mouse_X, m.reg.Mouse_Y, m.reg.Mouse_Button};
    entered = EntryTool::of(m.tool);
    return insert_bar_changes(m.edit_context(), changes, entered, at, scope);
  }
  std::vector<int32_t> record_times() const {
    std::vector<int32_t> times;
    for (int bar = 1; bar <= 10; ++bar) times.push_back(m.score.Bar_Table(bar).TimeSig);
    return times;
  }

  TestEditModel m;
  FailureScope scope{"test"};
  std::vector<Insertion> inserted;
  // The tool the changes were entered with, as they left it.
  EntryTool entered;
};

struct Reach {
  const char* name;
  BarReach reach;
  double last_measure;
  std::vector<int32_t> times;  // of bars 1..10 afterwards, 6/8 (2054) from measure 3
};

class TimeAndKeyReach : public BarChangesTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(TimeAndKeyReach, GoIntoTheBarRecords) {
  BarChanges changes = at(3);
  changes.named_time = 0;
  changes.beats = 6;
  changes.beat_unit = 8;
  changes.key = -2;
  changes.reach = GetParam().reach;
  changes.last_measure = GetParam().last_measure;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(record_times(), GetParam().times);
  for (int bar = 1; bar <= 10; ++bar)
    EXPECT_EQ(m.score.Bar_Table(bar).Key,
              GetParam().times[static_cast<std::size_t>(bar - 1)] == 2054 ? -2 : 0)
        << bar;
  EXPECT_TRUE(inserted.empty()) << "the clef in force makes no change";
  EXPECT_EQ(m.reg.Current_Bar, 3);
  EXPECT_FALSE(scope.pending());
}

INSTANTIATE_TEST_SUITE_P(
    Reaches, TimeAndKeyReach,
    ::testing::Values(Reach{"ThisMeasure",
                            BarReach::ThisMeasure,
                            9,
                            {1028, 1028, 2054, 1028, 1028, 1028, 1028, 1028, 1028, 1028}},
                      Reach{"ToTheEnd",
                            BarReach::ToTheEnd,
                            0,
                            {1028, 1028, 2054, 2054, 2054, 2054, 2054, 2054, 2054, 2054}},
                      Reach{"ToMeasure",
                            BarReach::ToMeasure,
                            5.4,
                            {1028, 1028, 2054, 2054, 2054, 1028, 1028, 1028, 1028, 1028}},
                      Reach{"ToMeasureBefore",
                            BarReach::ToMeasure,
                            2,
                            {1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028, 1028}}),
    [](const ::testing::TestParamInfo<Reach>& c) { return std::string(c.param.name); });

TEST_F(BarChangesTest, AMeasureInsideAMultipleMeasureRestIsTheRestsBar) {
  // A rest of 5 measures in bar 3: bars 4 and later are numbered 4 higher.
  struct Case {
    double measure;
    int first_record;
    int16_t event_bar;
  };
  for (const Case c : {Case{2, 2, 2}, Case{5, 4, 3}, Case{8, 4, 4}, Case{9, 5, 5}}) {
    SCOPED_TRACE(c.measure);
    make_empty_score(m.score, 2, 20, 1);
    m.score.Bar_Number_Offset.redim({20});
    for (int i = 4; i <= m.score.Bar_Number_Offset.upper(); ++i) m.score.Bar_Number_Offset(i) = 4;
    BarChanges changes = at(c.measure, 2);
    changes.named_time = AllaBreve;
    changes.reach = BarReach::ToTheEnd;
    changes.clef = ClefCode::Bass;
    inserted.clear();
    EXPECT_EQ(insert(changes), std::nullopt);
    for (int bar = 1; bar <= 10; ++bar)
      EXPECT_EQ(m.score.Bar_Table(bar).TimeSig, bar >= c.first_record ? AllaBreve : 1028) << bar;
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].bar, c.event_bar);
  }
}

struct ClefRoad {
  const char* name;
  double measure;
  double beat;
  int16_t clef;
  std::vector<Insertion> inserted;
};

class ClefChangeRoads : public BarChangesTest, public ::testing::WithParamInterface<ClefRoad> {};

TEST_P(ClefChangeRoads, GoWhereTheBeatPutsThem) {
  BarChanges changes = at(GetParam().measure, GetParam().beat);
  changes.clef = GetParam().clef;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(inserted, GetParam().inserted);
  // A clef change is written into its bar (the insertion itself decides about a clef at a line
  // start).
  for (const Insertion& change : GetParam().inserted) {
    if (change.tool_state != EventKind::ClefChange) continue;
    int found = 0;
    for (int slot = 1; slot <= m.score.count(0, 0, change.bar); ++slot) {
      const ScoreEvent& event = m.score.event(0, 0, change.bar, slot);
      found += event.Kind == EventKind::ClefChange && event.Value == change.value &&
               event.Beat == change.beat && event.Ticks == change.tick;
    }
    EXPECT_EQ(found, 1);
  }
  // The tool and the note value are the ones before.
  EXPECT_EQ(m.tool.Tool_State, EventKind::Note);
  EXPECT_EQ(m.tool.Duration_Code, 10);
  EXPECT_FALSE(scope.pending());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ClefChangeRoads,
    ::testing::Values(
        ClefRoad{"OddBarAtItsStart", 3, 1, ClefCode::Bass, {{EventKind::Clef, 0, 0, 3, 0, 40, 'b', 3}}},
        ClefRoad{
            "EvenBarAtItsStart", 4, 1, ClefCode::Alto, {{EventKind::ClefChange, 0, 0, 4, 0, 40, 'a', 1}}},
        ClefRoad{"InsideABar", 3, 2.5, ClefCode::Tenor, {{EventKind::ClefChange, 0, 0, 3, 2, 32, 'a', 2}}},
        ClefRoad{"TheClefInForce", 3, 2, ClefCode::Treble, {}}),
    [](const ::testing::TestParamInfo<ClefRoad>& c) { return std::string(c.param.name); });

TEST_F(BarChangesTest, AClefAtTheStartOfTheScoreReplacesThePagesClef) {
  const ScoreEvent before = m.score.event(0, 0, 1, 1);
  BarChanges changes = at(1);
  changes.clef = ClefCode::Bass;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_TRUE(inserted.empty());
  EXPECT_EQ(m.score.count(0, 0, 1), 3);
  const ScoreEvent& clef = m.score.event(0, 0, 1, 1);
  EXPECT_EQ(clef.EventId, before.EventId);
  EXPECT_EQ(clef.Kind, EventKind::Clef);
  EXPECT_EQ(clef.Value, ClefCode::Bass);
  EXPECT_EQ(clef.Ticks, 40);
  EXPECT_EQ(clef.GlyphChar, 'b');
  EXPECT_EQ(clef.StaffY, 590);
}

// A clef at the start of a later page closes the last bar of the page before: at tick 63 of the
// last beat of the working time, or of a later beat when an event of the bar stands there or later,
// so that it is the last clef of the page and the bar stands in the order a load gives it.
struct PageClosing {
  const char* name;
  std::vector<ScoreEvent> events;  // already in the bar closed, bar 10
  int16_t beat;                    // of the closing clef, at tick 63
};

class ClefClosingThePageBefore : public BarChangesTest, public ::testing::WithParamInterface<PageClosing> {};

TEST_P(ClefClosingThePageBefore, StandsLastInItsLastBar) {
  for (const ScoreEvent& event : GetParam().events) add_event(m.score, 0, 0, 10, event);
  m.reg.Current_Page = 1;
  m.layout.Time_Sig_Num = 3;
  BarChanges changes = at(11);
  changes.clef = ClefCode::Alto;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_TRUE(inserted.empty());
  const int last = static_cast<int>(GetParam().events.size()) + 1;
  ASSERT_EQ(m.score.count(0, 0, 10), last);
  const ScoreEvent& change = m.score.event(0, 0, 10, last);
  EXPECT_EQ(change.Kind, EventKind::ClefChange);
  EXPECT_EQ(change.Value, ClefCode::Alto);
  EXPECT_EQ(change.Beat, GetParam().beat);
  EXPECT_EQ(change.Ticks, 63);
  EXPECT_EQ(locate_event(m.score, change.EventId), &change);
  EXPECT_EQ(m.reg.Current_Bar, 10);
  EXPECT_EQ(m.score.count(1, 0, 1), 3) << "the later page keeps its own clef";
  EXPECT_EQ(m.score.event(1, 0, 1, 1).Value, ClefCode::Alto);

  std::vector<ScoreEvent> written;
  for (int slot = 1; slot <= last; ++slot) written.push_back(m.score.event(0, 0, 10, slot));
  m.reg.Current_Page = 0;
  Notation_ReOrder(m.edit_context(), 0, 10);
  for (int slot = 1; slot <= last; ++slot)
    EXPECT_EQ(m.score.event(0, 0, 10, slot), written[static_cast<std::size_t>(slot - 1)])
        << "slot " << slot << " as a load orders the bar";
  EXPECT_FALSE(scope.pending());
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ClefClosingThePageBefore,
    ::testing::Values(
        PageClosing{"Empty", {}, 3},
        PageClosing{"OfNotesBeforeItsTick",
                    {{.Kind = EventKind::Note, .Beat = 3, .Ticks = 32, .Value = C5, .Duration = 8}},
                    3},
        PageClosing{"OfANoteAtItsTick",
                    {{.Kind = EventKind::Note, .Beat = 3, .Ticks = 63, .Value = C5, .Duration = 2}},
                    4},
        PageClosing{"OfNotesAShorterTimeLeftPastItsEnd",
                    {{.Kind = EventKind::Note, .Beat = 4, .Value = C5, .Duration = 10},
                     {.Kind = EventKind::Note, .Beat = 5, .Value = C5, .Duration = 10}},
                    5},
        PageClosing{"OfAClefThatClosedItBefore",
                    {{.Kind = EventKind::ClefChange, .Beat = 3, .Ticks = 63, .Value = ClefCode::Bass}},
                    3},
        PageClosing{"OfAClefThatClosedItInALongerTime",
                    {{.Kind = EventKind::ClefChange, .Beat = 6, .Ticks = 63, .Value = ClefCode::Bass}},
                    6}),
    [](const ::testing::TestParamInfo<PageClosing>& c) { return std::string(c.param.name); });

TEST_F(BarChangesTest, AMultipleMeasureRestRaisesTheLaterMeasureNumbersOfTheFirstStaveOnly) {
  m.score.Text_Strings(0) = "ff";
  BarChanges changes = at(3);
  changes.rest_measures = "5";
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.score.Text_Strings(1), "@5");
  EXPECT_EQ(inserted, (std::vector<Insertion>{{EventKind::Expression, 0, 0, 3, 1, 0, 1, 0}}));
  EXPECT_EQ(m.score.event(0, 0, 3, 1).Kind, EventKind::Expression);
  EXPECT_EQ(m.score.event(0, 0, 3, 1).StaffY, 700) << "on the middle line";
  EXPECT_EQ(m.tool.Tool_State, EventKind::Note);
  EXPECT_EQ(m.tool.Duration_Code, 10);
  const Table<int16_t, 1>& offsets = m.score.Bar_Number_Offset;
  for (int bar = 0; bar <= offsets.upper(); ++bar) EXPECT_EQ(offsets(bar), bar > 3 ? 4 : 0) << bar;

  // On the second stave the rest numbers no measures.
  m.reg.Current_Line = m.reg.Current_Stave = 1;
  changes = at(2);
  changes.rest_measures = "3";
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.score.Text_Strings(2), "@3");
  EXPECT_EQ(offsets(4), 4);
  EXPECT_EQ(m.score.event(0, 1, 2, 1).Kind, EventKind::Expression);
}

TEST_F(BarChangesTest, AClefChangeAndARestAtOneBeatBothGoIntoTheMeasureTyped) {
  BarChanges changes = at(4, 3);
  changes.clef = ClefCode::Bass;
  changes.rest_measures = "2";
  EXPECT_EQ(insert(changes), std::nullopt);
  ASSERT_EQ(inserted.size(), 2u);
  EXPECT_EQ(inserted[0].tool_state, EventKind::ClefChange);
  EXPECT_EQ(inserted[1].tool_state, EventKind::Expression);
  EXPECT_EQ(m.score.count(0, 0, 4), 2);
  EXPECT_EQ(m.reg.Current_Bar, 4);
}

// The changes are entered with the caller's tool, never through the palette: a clef change is in
// no part, and so is a rest entered after it; a rest alone keeps the part it was entered with.
TEST_F(BarChangesTest, TheEntriesTakeTheCallersPartAndLeaveThePaletteAlone) {
  struct Case {
    const char* name;
    int measure;
    int16_t clef;
    int16_t rest_part;
  };
  m.score.Text_Strings(0) = "ff";
  m.tool.Current_Part = 2;
  // The treble clef stays in force in measure 2, before the change: only the rest goes in there.
  for (const Case& c :
       {Case{"clef change and rest", 4, ClefCode::Bass, 0}, Case{"rest alone", 2, ClefCode::Treble, 2}}) {
    BarChanges changes = at(c.measure, 3);
    changes.clef = c.clef;
    changes.rest_measures = "2";
    EXPECT_EQ(insert(changes), std::nullopt) << c.name;
    EXPECT_EQ(entered.part, c.rest_part) << c.name;
    int rests = 0;
    for (int slot = 1; slot <= m.score.count(0, 0, c.measure); ++slot) {
      const ScoreEvent& e = m.score.event(0, 0, c.measure, slot);
      if (e.Kind == EventKind::ClefChange) {
        EXPECT_EQ(e.part(), 0) << c.name;
      }
      if (e.Kind != EventKind::Expression) continue;
      ++rests;
      EXPECT_EQ(e.part(), c.rest_part) << c.name;
    }
    EXPECT_EQ(rests, 1) << c.name;
    EXPECT_EQ(std::make_tuple(m.tool.Tool_State, m.tool.Duration_Code, m.tool.Current_Part),
              std::make_tuple(EventKind::Note, 10.0f, int16_t{2}))
        << c.name;
  }
}

// A shorter time leaves the notes of a later beat past the bar's end: they lose the beam they had,
// on every stave, as the load of the score saved gives them.
TEST_F(BarChangesTest, NotesAShorterTimeLeavesPastTheBarEndLoseTheirBeam) {
  m.settings.Auto_Beam = true;
  read_note_name_file(m.pitch, source_data_folder() / kNoteNameFile);
  for (int32_t tick : {0, 32}) {
    ScoreEvent& e = m.score.event(0, 1, 3, ++m.score.count(0, 1, 3));
    e = {.Kind = EventKind::Note,
         .Beat = 3,
         .Ticks = tick,
         .Value = C5,
         .Duration = 8,
         .Flags = EventFlags::Beamed,
         .EventId = 40 + tick,
         .GlyphChar = 'y'};
  }
  BarChanges changes = at(3);
  changes.named_time = 0;
  changes.beats = 6;
  changes.beat_unit = 8;
  EXPECT_EQ(insert(changes), std::nullopt);
  for (int slot = 1; slot <= 2; ++slot) {
    const ScoreEvent& e = m.score.event(0, 1, 3, slot);
    EXPECT_EQ(e.Flags & EventFlags::Beamed, 0) << slot;
    EXPECT_EQ(e.GlyphChar, 'q') << slot;
  }
  EXPECT_FALSE(scope.pending());
  EXPECT_TRUE(m.dialogs.messages().empty());
}

// A key that spells a note by another letter places its head on another line: the notes of the
// bars it reaches, on every stave, stand as the key spells them, as the load of the score saved
// gives them. Cb major names B4 Cb5, a step higher.
TEST_F(BarChangesTest, ANewKeyPlacesTheNotesItSpellsByAnotherLetter) {
  read_note_name_file(m.pitch, source_data_folder() / kNoteNameFile);
  const double mid = m.reg.Pic_Scale_Height / 2.0;
  const auto b4_y = static_cast<int32_t>(note_staff_y(ClefCode::Treble, "B4", mid));
  add_event(m.score, 0, 1, 3,
            {.Kind = EventKind::Note, .Beat = 1, .Value = B4, .Duration = 10, .StaffY = b4_y});
  BarChanges changes = at(3);
  changes.named_time = m.score.Bar_Table(3).TimeSig;  // the key alone changes
  changes.key = -7;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.score.Bar_Table(3).Key, -7);
  EXPECT_EQ(m.score.event(0, 1, 3, 1).StaffY, note_staff_y(ClefCode::Treble, "C5", mid));
  EXPECT_EQ(m.score.event(0, 1, 3, 1).Value, B4);
  EXPECT_FALSE(scope.pending());
  EXPECT_TRUE(m.dialogs.messages().empty());
}

// A note entered in F major on the B line took the key's flat; in C major no key alters it, and it
// keeps no key accidental, on every stave, as the load of the score saved orders its bar.
TEST_F(BarChangesTest, ANewKeyTakesTheOldKeysAccidentalFromANoteItNoLongerAlters) {
  read_note_name_file(m.pitch, source_data_folder() / kNoteNameFile);
  m.score.Bar_Table(3).Key = -1;
  add_event(m.score, 0, 1, 3,
            {.Kind = EventKind::Note,
             .Beat = 1,
             .Value = 70,
             .Duration = 10,
             .Accidental = AccidentalCode::KeyFlat});
  BarChanges changes = at(3);
  changes.named_time = m.score.Bar_Table(3).TimeSig;  // the key alone changes
  changes.key = 0;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.score.event(0, 1, 3, 1).Accidental, AccidentalCode::NoAccidental);
  EXPECT_EQ(m.score.event(0, 1, 3, 1).Value, 70);
  EXPECT_TRUE(m.dialogs.messages().empty());
}

TEST_F(BarChangesTest, APendingRebuildRunsAfterTheChanges) {
  m.reg.Rebuild_Pending = true;
  m.reg.Rebuild_First_Stave = m.reg.Rebuild_Last_Stave = 1;
  BarChanges changes = at(3, 2);
  changes.clef = ClefCode::Bass;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.called("rebuild_started"), 1);
  EXPECT_FALSE(m.reg.Rebuild_Pending);
  // The rebuild comes after the insertion has asked for its redraw.
  const auto started = std::find(m.calls.begin(), m.calls.end(), "rebuild_started");
  EXPECT_NE(std::find_if(m.calls.begin(), started,
                         [](const std::string& call) { return call.starts_with("redraw"); }),
            started);
}

// A clef change reaches the pages after it, as loading the score carries it over: the next page of
// its stave opens with the clef in force at the end of this one, though the clef box never took the
// focus to ask for a rebuild; the other stave keeps its clef.
TEST_F(BarChangesTest, AClefChangeOpensTheNextPageOfItsStaveWithItsClef) {
  BarChanges changes = at(3, 2);
  changes.clef = ClefCode::Tenor;
  ASSERT_FALSE(m.reg.Rebuild_Pending);
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(m.score.event(1, 0, 1, 1).Value, ClefCode::Tenor);
  EXPECT_EQ(m.score.event(1, 1, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(m.called("rebuild_started"), 1);
  EXPECT_FALSE(m.reg.Rebuild_Pending);
}

struct Refusal {
  const char* name;
  std::function<void(BarChanges&, TestEditModel&)> arrange;
  std::string message;
};

class BarChangeRefusals : public BarChangesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BarChangeRefusals, SayWhyAndChangeNothing) {
  BarChanges changes = at(3, 2);
  changes.named_time = 0;
  changes.beats = 3;
  changes.beat_unit = 4;
  changes.clef = ClefCode::Bass;
  changes.rest_measures = "4";
  changes.reach = BarReach::ToTheEnd;
  GetParam().arrange(changes, m);
  const ScoreTables before = m.score;
  const Registers reg_before = m.reg;
  EXPECT_EQ(insert(changes), GetParam().message);
  EXPECT_TRUE(m.score.Bar_Table == before.Bar_Table);
  EXPECT_TRUE(m.score.Score == before.Score);
  EXPECT_TRUE(m.score.Text_Strings == before.Text_Strings);
  EXPECT_TRUE(m.score.Bar_Number_Offset == before.Bar_Number_Offset);
  EXPECT_EQ(m.reg.pending.Beat, reg_before.pending.Beat);
  EXPECT_EQ(m.reg.pending.Ticks, reg_before.pending.Ticks);
  EXPECT_EQ(m.reg.Current_Bar, reg_before.Current_Bar);
  EXPECT_TRUE(inserted.empty());
  EXPECT_TRUE(m.calls.empty());
}

const std::string kNoTime = "The time signature needs 1 to 255 beats of 1, 2, 4, 8, 16 or 32.";

INSTANTIATE_TEST_SUITE_P(
    Cases, BarChangeRefusals,
    ::testing::Values(
        Refusal{"NoBeats", [](BarChanges& c, TestEditModel&) { c.beats = 0; }, kNoTime},
        Refusal{"TooManyBeats", [](BarChanges& c, TestEditModel&) { c.beats = 256; }, kNoTime},
        Refusal{"PartOfABeat", [](BarChanges& c, TestEditModel&) { c.beats = 2.5; }, kNoTime},
        Refusal{"BeatOfAFifth", [](BarChanges& c, TestEditModel&) { c.beat_unit = 5; }, kNoTime},
        Refusal{"MeasureOnTheNextPage",
                [](BarChanges& c, TestEditModel&) {
                  c.measure = 13;
                  c.measure_typed = "14";
                },
                "Measure 14 is not on the page shown. Go to its page first."},
        Refusal{"MeasureOnThePageBefore", [](BarChanges&, TestEditModel& m) { m.reg.Current_Page = 1; },
                "Measure 3 is not on the page shown. Go to its page first."},
        Refusal{"PageBeforeFull",
                [](BarChanges& c, TestEditModel& m) {
                  m.reg.Current_Page = 1;
                  m.score.count(0, 0, 10) = m.score.Max_Events_Per_Bar;
                  c.measure = 11;
                  c.beat = 1;
                },
                "The last bar of the page before is full: the clef change cannot be entered there."},
        Refusal{"RestOfNoMeasures", [](BarChanges& c, TestEditModel&) { c.rest_measures = "0"; },
                "A multiple measure rest needs a number of measures from 1 up."},
        Refusal{"RestOfNoNumber", [](BarChanges& c, TestEditModel&) { c.rest_measures = "x"; },
                "A multiple measure rest needs a number of measures from 1 up."},
        Refusal{"TextTableFull",
                [](BarChanges&, TestEditModel& m) {
                  for (int i = 0; i < kTextStringCount; ++i) m.score.Text_Strings(i) = "x";
                },
                "The text table is full: the multiple measure rest cannot be entered."},
        Refusal{"NoEventIdsLeft",
                [](BarChanges&, TestEditModel& m) { m.score.Last_Event_Id = kMaxScoreFileEventId - 1; },
                kNoRoomForEvents}),
    [](const ::testing::TestParamInfo<Refusal>& c) { return std::string(c.param.name); });

TEST_F(BarChangesTest, OneEventIdLeftTakesAClefChangeWithoutARest) {
  m.score.Last_Event_Id = kMaxScoreFileEventId - 1;
  BarChanges changes = at(3, 2);
  changes.clef = ClefCode::Bass;
  EXPECT_EQ(insert(changes), std::nullopt);
  EXPECT_EQ(inserted.size(), 1u);
}

}  // namespace
}  // namespace vellora::test
