/*
 * Runs the double-click edit on a small score in the edit model alone and checks what it does to
 * the bar, the registers and the tool. A test fills bar 3, then double_click sets the tool,
 * imitates the press that leaves the cursor and pitch in the registers, and calls
 * Notation_NoteEdit; one test calls Notation_Build_Chord directly instead. The order matters,
 * because the edit reads what the press left. Results are read back from the score tables, with
 * slot 1 as the first event of a bar and slot 0 as its header, and from the counters for sounds,
 * translations, messages and beeps.
 */
#include "editing/edit_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editing/chord_tool.h"
#include "rhythm/span_model_fixture.h"
#include "score/bar_geometry.h"
#include "score/pitch_spelling.h"
#include "support/pitch_names.h"
#include "windows/common/pointer_entry.h"

namespace vellora {
namespace {

using test::C5, test::E4, test::G4;

class Dispatching : public test::SpanModelTest {
 protected:
  Dispatching() {
    model.tool.Duration_Code = DurationCode::Crot;
    model.tool.Quantise = 8;
    model.tool.Current_Part = 0;
  }

  // The bar the double-clicks land in: C5 at beat 1 and E4 at beat 2, crotchets.
  void two_notes() {
    // Entered in this order the notes get event ids 1 and 2 and stand in slots 1 and 2, which the
    // tests rely on when they click slot 2 for E4.
    entered(1, 0, C5, DurationCode::Crot);
    entered(2, 0, E4, DurationCode::Crot);
  }
  // What the stave view leaves before the dispatch: the cursor on `slot` of bar 3 of stave 0, the
  // pitch under the click at beat `beat` and its glyph.
  void locate(int slot, int beat, const char* name, int16_t value, int stave = 0) {
    press_in_bar(stave, slot, x_of(beat, 0), 800, beat, name, value);
  }
  // The tool is set before locate, because the press chooses a character for the tool's length.
  // The defaults click beat 3 with the pitch G4 whatever the slot, so the pitch and beat of the
  // click can differ from those of the event under the cursor.
  void double_click(int16_t mode, int16_t tool_state, int slot, int beat = 3, const char* name = "G4",
                    int16_t value = G4) {
    model.tool.Edit_Mode = mode;
    model.tool.Tool_State = tool_state;
    locate(slot, beat, name, value);
    // Cleared after the press and just before the edit, so that a test that clicks twice reads the
    // flag of the last click only.
    reg.Score_Changed = false;
    Notation_NoteEdit(model.edit_context(), PointerEntry(model.reg).at());
  }
  // Returns copies, so a bar saved before an edit stays as it was and can be compared with the bar
  // afterwards.
  std::vector<ScoreEvent> events(int stave = 0) const {
    std::vector<ScoreEvent> all;
    for (int i = 1; i <= score.count(0, stave, kBar); ++i) all.push_back(at(i, stave));
    return all;
  }
  // The event of `value` in bar 3 of stave 0.
  const ScoreEvent* with_value(int32_t value) const {
    // The first match wins, and the pointer is to the live slot in the score, so look the event up
    // again after a further edit.
    for (int i = 1; i <= score.count(0, 0, kBar); ++i)
      if (at(i).Value == value) return &at(i);
    return nullptr;
  }
};

struct ModeCase {
  std::string name;
  int16_t mode;
  int16_t tool_state;
  // What the double-click on E4 (slot 2) did, given the bar before it.
  std::function<void(test::TestEditModel&, const std::vector<ScoreEvent>&)> check;
  // The value expected in Score_Changed after the double-click; the modes that only look, or wait
  // for a second click, set it to false.
  bool changes = true;
};
class DispatchByMode : public Dispatching, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DispatchByMode, EachEditModeActsAtTheCursor) {
  const ModeCase& c = GetParam();
  two_notes();
  // Set for each mode, though only the Accidental case expects a sharp on E4.
  model.tool.Accidental_Tool = AccidentalCode::Sharp;
  const std::vector<ScoreEvent> before = events();
  // The cursor is on E4 in slot 2 at beat 2, but the click itself is G4 at beat 3. An inserted
  // note therefore lands on beat 3, while a chord note has to take beat 2 from E4.
  double_click(c.mode, c.tool_state, 2);
  c.check(model, before);
  EXPECT_EQ(reg.Score_Changed, c.changes);
  expect_locator_current();
  EXPECT_TRUE(model.dialogs.asked().empty());
  EXPECT_EQ(translations, 0);
}

// Finds E4 by the event id it had before the edit, since its slot may have moved. If it is gone,
// the failure is recorded and an empty event is returned, so the caller's own expectations still
// run.
const ScoreEvent& e4(test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
  for (const ScoreEvent& e : before)
    if (e.Value == E4) {
      const ScoreEvent* now = locate_event(a.score, e.EventId);
      if (now != nullptr) return *now;
    }
  // Static, so that the reference returned below outlives the call.
  static const ScoreEvent none;
  ADD_FAILURE() << "E4 is gone";
  return none;
}

// Compares whole events in slot order, so a changed field, a lost event or a different order all
// fail.
void unchanged(test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
  std::vector<ScoreEvent> now;
  for (int i = 1; i <= a.score.count(0, 0, 3); ++i) now.push_back(a.score.event(0, 0, 3, i));
  EXPECT_EQ(now, before);
}

// G4 joined the bar as the kind given.
std::function<void(test::TestEditModel&, const std::vector<ScoreEvent>&)> g4_added(int16_t kind, int beat) {
  // Kind and beat are captured by value because the lambda runs long after g4_added has returned.
  // A failed ASSERT inside it leaves the lambda only, and the test goes on to its remaining
  // checks.
  return [kind, beat](test::TestEditModel& a, const std::vector<ScoreEvent>&) {
    const ScoreTables& s = a.score;
    ASSERT_EQ(s.count(0, 0, 3), 3);
    bool found = false;
    for (int i = 1; i <= 3; ++i) {
      const ScoreEvent& e = s.event(0, 0, 3, i);
      // Plain assignment is enough: the bar began with C5 and E4, so a count of 3 leaves room for
      // one G4.
      if (e.Value == G4) found = e.Kind == kind && e.Beat == beat && e.Ticks == 0;
    }
    EXPECT_TRUE(found);
  };
}

INSTANTIATE_TEST_SUITE_P(
    EditModes, DispatchByMode,
    ::testing::Values(
        ModeCase{"None", EditMode::ModeNone, EventKind::Note, unchanged, false},
        ModeCase{"Insert", EditMode::ModeInsert, EventKind::Note, g4_added(EventKind::Note, 3)},
        ModeCase{"Delete", EditMode::ModeDelete, EventKind::Note,
                 [](test::TestEditModel& a, const std::vector<ScoreEvent>&) {
                   ASSERT_EQ(a.score.count(0, 0, 3), 1);
                   EXPECT_EQ(a.score.event(0, 0, 3, 1).Value, C5);
                 }},
        ModeCase{"Chord", EditMode::ModeChord, EventKind::ChordNote, g4_added(EventKind::ChordNote, 2)},
        ModeCase{"Tie", EditMode::ModeTie, TieTool,
                 [](test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
                   unchanged(a, before);
                   EXPECT_EQ(a.tool.Slur_Click_State, 1);  // the first end is waiting
                 },
                 false},
        ModeCase{"Beam", EditMode::ModeBeam, BeamTool, unchanged, false},
        ModeCase{"EventInfo", EditMode::ModeEventInfo, EventKind::Note, unchanged, false},
        ModeCase{"Accidental", EditMode::ModeAccidental, EventKind::Note,
                 [](test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
                   EXPECT_EQ(e4(a, before).Accidental, AccidentalCode::Sharp);
                 }},
        ModeCase{"Dot", EditMode::ModeDot, EventKind::Note,
                 [](test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
                   // A dot adds one to the length code.
                   EXPECT_EQ(e4(a, before).Duration, DurationCode::Crot + 1);
                 }},
        ModeCase{"Add", EditMode::ModeAdd, EventKind::Note, g4_added(EventKind::AddedNote, 3)},
        ModeCase{"Staccato", EditMode::ModeStaccato, EventKind::Note,
                 [](test::TestEditModel& a, const std::vector<ScoreEvent>& before) {
                   EXPECT_EQ(e4(a, before).Flags & EventFlags::Staccato, EventFlags::Staccato);
                 }},
        ModeCase{"Crescendo", EditMode::ModeCres, EventKind::Crescendo, unchanged, false},
        ModeCase{"Decrescendo", EditMode::ModeDecres, EventKind::Decrescendo, unchanged, false}),
    [](const ::testing::TestParamInfo<ModeCase>& mode) { return mode.param.name; });

TEST_F(Dispatching, TheBarIsOrderedAndImmediateTranslationRunsAfterTheAction) {
  model.settings.Immediate_Translation = true;
  entered(3, 0, E4, DurationCode::Crot);
  // Entered second, this note starts in slot 2 although its beat is earlier. Event Info edits no
  // event here, so finding beat 1 in slot 1 afterwards shows that the dispatch itself ordered the
  // bar.
  entered(1, 0, C5, DurationCode::Crot);  // out of time order
  double_click(EditMode::ModeEventInfo, EventKind::Note, 0);
  EXPECT_EQ(std::make_tuple(at(1).Beat, at(2).Beat), std::make_tuple(1, 3));
  EXPECT_EQ(translations, 1);
}

// A bar line, text or span tool leaves no length in hand, as the chord tool does, and Event Info
// may leave a length typed in its box; a note, chord note or rest entered then would stand in the
// bar with no character to draw it, so it is refused, and the entry says why.
TEST_F(Dispatching, ANoteOrRestWithNoLengthInHandIsRefusedWithAMessage) {
  for (const int16_t mode : {EditMode::ModeInsert, EditMode::ModeAdd})
    for (const int16_t kind : {EventKind::Note, EventKind::Rest, EventKind::ChordNote})
      for (const float length : {0.0f, 0.5f, 35.0f}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode << ", kind " << kind << ", length " << length);
        // Emptying the bar each time puts the notes back in slots 1 and 2, so slot 2 is E4 for
        // every combination and the chord note has a base.
        score.count(0, 0, kBar) = 0;
        two_notes();
        const std::vector<ScoreEvent> before = events();
        // Drops the messages of earlier combinations, so the last one read below belongs to this
        // double-click.
        model.dialogs.forget();
        model.tool.Duration_Code = length;
        double_click(mode, kind, 2);
        EXPECT_EQ(events(), before);
        EXPECT_FALSE(reg.Score_Changed);
        // (A length of no known duration also fails the press's choice of a character first.)
        ASSERT_FALSE(model.dialogs.messages().empty());
        EXPECT_EQ(model.dialogs.messages().back(), kNoLengthInHand);
        // With a length chosen the same double-click enters the event, with a character.
        model.tool.Duration_Code = DurationCode::Crot;
        double_click(mode, kind, 2);
        ASSERT_EQ(score.count(0, 0, kBar), 3);
        for (const ScoreEvent& e : events()) EXPECT_NE(e.GlyphChar, 0) << "value " << e.Value;
      }
}

TEST_F(Dispatching, TwoDoubleClicksInTieModeMakeATieAndOrderTheBarOfItsStart) {
  two_notes();
  double_click(EditMode::ModeTie, TieTool, 1, 1, "C5", C5);
  EXPECT_FALSE(reg.Score_Changed);
  // Slot 2 is still E4, as the first click added nothing. The second click adds both marks: the
  // end has id 3 and the start id 4, and each is ordered before the note at its own beat.
  double_click(EditMode::ModeTie, TieTool, 2, 2, "E4", E4);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(bar(), (std::vector<test::Placed>{{EventKind::TieSlurStart, 1, 0, 4},
                                              {EventKind::Note, 1, 0, 1},
                                              {EventKind::TieSlurEnd, 2, 0, 3},
                                              {EventKind::Note, 2, 0, 2}}));
}

class Voltas : public Dispatching {
 protected:
  Voltas() {
    // Stave 1 under a bass clef.
    score.event(0, 1, 1, 1).Value = ClefCode::Bass;
    score.stave_header(0, 1).Kind = ClefCode::Bass;
  }
  // The number is stored counting down from EndBar, so a second-time bar has the value EndBar - 2.
  // The highlight is a bit added to the kind.
  ScoreEvent volta(int beat, int16_t number, bool highlighted = false) const {
    return ScoreEvent{.Kind = static_cast<int16_t>(EventKind::Volta | (highlighted ? KindHighlight : 0)),
                      .Beat = static_cast<int16_t>(beat),
                      .Value = static_cast<int16_t>(EndBar - number),
                      .StaffY = 100};
  }
};

TEST_F(Voltas, AVoltaGoesIntoTheBarOfEveryStaveWithThePartOfItsClef) {
  // Part 1 is neither of the parts expected below, 0 under the treble clef and 2 under the bass,
  // so the tool's own part cannot pass for the right answer.
  model.tool.Current_Part = 1;
  model.tool.Volta_Kind = 2;
  double_click(EditMode::ModeAdd, EventKind::Volta, 0, 3);
  for (const int stave : {0, 1}) {
    SCOPED_TRACE(stave);
    ASSERT_EQ(score.count(0, stave, kBar), 1);
    const ScoreEvent& v = at(1, stave);
    EXPECT_EQ(std::make_tuple(v.Kind, v.Beat, v.Ticks, v.Value, v.Flags & EventFlags::Part),
              std::make_tuple(EventKind::Volta, 3, 0, EndBar - 2, stave == 1 ? 2 : 0));
  }
  // The cursor and the part are the user's again.
  EXPECT_EQ(std::make_tuple(reg.Current_Line, reg.Current_Stave, reg.pending.Beat, model.tool.Current_Part),
            std::make_tuple(2, 0, 3, 1));
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_TRUE(model.dialogs.asked().empty());
}

TEST_F(Voltas, DeletingAVoltaDeletesTheOneClickedAndItsTwinInTheOtherStaves) {
  put(volta(1, 1));
  put(volta(3, 2, true));  // the clicked second-time bar
  put(volta(1, 1), 1);
  // The twin has no highlight, so it must be found by what it shares with the clicked volta. The
  // voltas at beat 1 are there to survive.
  put(volta(3, 2), 1);
  double_click(EditMode::ModeDelete, EventKind::Note, 2);
  for (const int stave : {0, 1}) {
    ASSERT_EQ(score.count(0, stave, kBar), 1) << stave;
    EXPECT_EQ(std::make_tuple(at(1, stave).Beat, at(1, stave).Value), std::make_tuple(1, EndBar - 1))
        << stave;
  }
  EXPECT_EQ(std::make_tuple(reg.Current_Line, reg.Current_Slot), std::make_tuple(2, 0));
}

TEST_F(Voltas, AStaveWithoutTheClickedVoltaKeepsItsBar) {
  put(volta(2, 1, true));
  entered(1, 0, E4, DurationCode::Crot, 0, EventKind::Note, 1);
  // It has the same number as the clicked one, so only beat 4 against beat 2 tells them apart.
  put(volta(4, 1), 1);  // a volta at another beat
  const std::vector<ScoreEvent> lower = events(1);
  double_click(EditMode::ModeDelete, EventKind::Note, 1);
  EXPECT_EQ(score.count(0, 0, kBar), 0);
  EXPECT_EQ(events(1), lower);
}

class ChordTool : public Dispatching {
 protected:
  void chord_click(int slot, const char* name, int16_t value) {
    double_click(EditMode::ModeChord, EventKind::ChordNote, slot, 1, name, value);
  }
};

TEST_F(ChordTool, TheChordNoteTakesTheBasesTimeValuePartAndMarks) {
  // Tick, length and part all differ from what the click and the tool hold: the press leaves tick
  // 0, and the tool has a minim and part 2. Tick 32, length 9 and part 1 on the new note can
  // therefore come only from this base.
  ScoreEvent& base = entered(1, 32, C5, DurationCode::Quav + 1, 1);
  base.Flags |= EventFlags::Staccato | EventFlags::Accent;
  model.tool.Duration_Code = DurationCode::Minim;
  model.tool.Current_Part = 2;
  chord_click(1, "A5", 81);
  ASSERT_EQ(score.count(0, 0, kBar), 2);
  const ScoreEvent* added = with_value(81);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(
      std::make_tuple(added->Kind, added->Beat, added->Ticks, added->Duration, added->Flags),
      std::make_tuple(EventKind::ChordNote, 1, 32, 9.0f, 1 | EventFlags::Staccato | EventFlags::Accent));
  EXPECT_EQ(added->EventId, 2);
  expect_locator_current();
  EXPECT_EQ(sounds, std::vector<int>{81});
  EXPECT_TRUE(reg.Score_Changed);
  // The user's note value and part stay.
  EXPECT_EQ(std::make_tuple(model.tool.Duration_Code, model.tool.Current_Part),
            std::make_tuple(DurationCode::Minim, 2));
}

TEST_F(ChordTool, TheNotesOwnPitchIsRefusedWithABeep) {
  entered(1, 0, C5, DurationCode::Crot);
  const std::vector<ScoreEvent> before = events();
  chord_click(1, "C5", C5);
  EXPECT_EQ(events(), before);
  EXPECT_EQ(model.dialogs.beeps(), 1);
  EXPECT_FALSE(reg.Score_Changed);
}

TEST_F(ChordTool, WithoutANoteUnderTheCursorNothingHappens) {
  entered(1, 0, RestValue, DurationCode::Crot);
  put(test::event(EventKind::Expression, 2, 0));
  // Slot 0 is the bar header, slot 1 a rest and slot 2 an expression mark: none can be the base of
  // a chord.
  for (const int slot : {0, 1, 2}) {
    SCOPED_TRACE(slot);
    const std::vector<ScoreEvent> before = events();
    chord_click(slot, "G4", G4);
    EXPECT_EQ(events(), before);
    EXPECT_FALSE(reg.Score_Changed);
  }
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(model.dialogs.asked().empty());
}

TEST_F(ChordTool, OnlyTheChordToolAddsChordNotes) {
  entered(1, 0, C5, DurationCode::Crot);
  model.tool.Tool_State = EventKind::Note;
  locate(1, 1, "G4", G4);
  // Called without the dispatch, so the refusal comes from the function's own look at the tool
  // state; the note and the different pitch would otherwise allow a chord.
  Notation_Build_Chord(model.edit_context(), PointerEntry(model.reg).at());
  EXPECT_EQ(score.count(0, 0, kBar), 1);
}

TEST_F(Dispatching, TheStaccatoToolTogglesTheDotOfANoteOnly) {
  entered(1, 0, C5, DurationCode::Crot);
  entered(2, 0, RestValue, DurationCode::Crot);
  double_click(EditMode::ModeStaccato, EventKind::Note, 1);
  // The whole flag word is compared, so the toggle must neither set nor leave any other flag.
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato);
  double_click(EditMode::ModeStaccato, EventKind::Note, 1);
  EXPECT_EQ(at(1).Flags, 0);
  EXPECT_TRUE(reg.Score_Changed);
  // A rest, or no event under the cursor, takes no dot.
  for (const int slot : {2, 0}) {
    double_click(EditMode::ModeStaccato, EventKind::Note, slot);
    // The bar header is no event either.
    EXPECT_EQ(std::make_tuple(at(1).Flags, at(2).Flags, at(0).Flags), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(reg.Score_Changed);
  }
}

}  // namespace
}  // namespace vellora
