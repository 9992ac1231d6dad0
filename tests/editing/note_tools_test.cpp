#include "editing/note_tools.h"

#include <gtest/gtest.h>

#include "editing/editing_fixture.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

using test::event;
using test::note;
using test::Placed;
using test::rest;

class NoteTools : public test::EditingTest {
 protected:
  void accidental(int16_t tool, int slot = 1, int16_t button = 1) {
    select(slot);
    app.tool.Accidental_Tool = tool;
    reg.Mouse_Button = button;
    int16_t stave = 0;
    int16_t b = kBar;
    work = tool;
    Notation_Accidental(app.edit_context(), stave, b, work);
  }
  void dot(int slot = 1) {
    select(slot);
    int16_t stave = 0;
    int16_t b = kBar;
    Notation_Add_Dot(app.edit_context(), stave, b, dot_at);
  }
  int16_t work = -1;
  // Where the dot tool re-places the event: its own entry x afterwards.
  EntryPoint dot_at{.x = 9999, .y = 1, .button = 2};
};

struct AccidentalCase {
  int16_t tool;
  int16_t old_code;
  int16_t new_code;
  int sounding;  // pending.Value for a written value of 60
};
class AccidentalCycle : public NoteTools, public ::testing::WithParamInterface<AccidentalCase> {};

TEST_P(AccidentalCycle, TheToolCyclesTheWrittenSignAndSoundsThePitch) {
  const AccidentalCase c = GetParam();
  ScoreEvent n = note(1, 0, 10);
  n.Accidental = c.old_code;
  put(n);
  reg.Note_Letter = "C";
  accidental(c.tool);
  EXPECT_EQ(at(1).Accidental, c.new_code);
  EXPECT_EQ(at(1).Value, 60);
  EXPECT_EQ(sounds, std::vector<int>{c.sounding});
  EXPECT_EQ(work, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, AccidentalCycle,
                         ::testing::Values(AccidentalCase{1, 0, 1, 61}, AccidentalCase{1, 1, 7, 62},
                                           AccidentalCase{1, 7, 0, 60},
                                           AccidentalCase{1, AccidentalCode::KeySharp, 1, 61},
                                           AccidentalCase{2, 0, 2, 59}, AccidentalCase{2, 2, 8, 58},
                                           AccidentalCase{2, 8, 0, 60}, AccidentalCase{2, 3, 2, 59},
                                           AccidentalCase{3, 0, 3, 60}, AccidentalCase{3, 3, 0, 60},
                                           AccidentalCase{3, AccidentalCode::ImpliedNatural, 3, 60}));

TEST_F(NoteTools, ANaturalRaisesALetterTheKeyFlattensAndLowersOneItSharpens) {
  put(note(1, 0, 10, 71));
  for (const auto& [letter, value] : {std::pair{"Bb", 72}, std::pair{"F#", 70}}) {
    sounds.clear();
    score.event(0, 0, kBar, 1).Accidental = 0;
    reg.Note_Letter = letter;
    accidental(AccidentalCode::Natural);
    EXPECT_EQ(sounds, std::vector<int>{value}) << letter;
  }
}

TEST_F(NoteTools, TheRightButtonMarksTheNoteAndTheLeftUnmarksIt) {
  put(event(EventKind::Note, 1, 0, 10, 60, EventFlags::Staccato | 0x30000));
  accidental(1, 1, 2);
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato | EventFlags::AltMark);
  accidental(1, 1, 1);
  EXPECT_EQ(at(1).Flags, EventFlags::Staccato);
}

TEST_F(NoteTools, TheAccidentalToolOrdersTheBarBeamsAndRedraws) {
  app.settings.Auto_Beam = true;
  put(note(1, 0, 8));
  put(note(1, 32, 8));
  put(note(2, 0, 8));  // the same written note later in the bar
  reg.pending.Beat = 1;
  accidental(AccidentalCode::Sharp);
  EXPECT_EQ(at(3).Accidental, AccidentalCode::KeySharp);  // carried by the ordering: sign + 3
  EXPECT_NE(at(1).Flags & EventFlags::Beamed, 0);         // the beat of the cursor is beamed
  EXPECT_NE(at(2).Flags & EventFlags::Beamed, 0);
  EXPECT_EQ(app.notation_window.page_redraws(), std::vector<int16_t>{0});
  EXPECT_TRUE(reg.Score_Changed);
}

TEST_F(NoteTools, TheAccidentalToolLeavesEverythingButNotesAlone) {
  put(rest(1, 0, 10));
  put(event(EventKind::AddedNote, 2, 0, 10, RestValue));  // a rest entered in Add mode
  put(event(EventKind::Expression, 3, 0, 10, 0));
  put(event(EventKind::BarLine, 4, 64, 10, EndBar));
  const std::vector<Placed> before = bar();
  for (int slot : {0, 1, 2, 3, 4, 5}) {
    accidental(AccidentalCode::Sharp, slot);
    EXPECT_EQ(work, 0);
  }
  EXPECT_EQ(bar(), before);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(at(slot).Accidental, 0);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(score.Undo_Page_Number, -1);
}

// The dot tool asks nothing of the event's kind: a rest, timed or entered in Add mode, cycles its
// dots as a note does and keeps being a rest.
TEST_F(NoteTools, ARestTakesItsDotsAsANoteDoes) {
  for (const int16_t kind : {EventKind::Rest, EventKind::AddedNote}) {
    SCOPED_TRACE(kind);
    score.count(0, 0, kBar) = 0;
    put(event(kind, 1, 0, 8, RestValue));
    for (float expected : {9.0f, 9.5f, 9.75f, 8.0f}) {
      dot();
      EXPECT_EQ(at(1).Duration, expected);
      EXPECT_EQ(at(1).kind_code(), kind);
      EXPECT_EQ(at(1).Value, RestValue);
    }
    EXPECT_TRUE(reg.Score_Changed);
    EXPECT_TRUE(sounds.empty());  // a rest has nothing to sound
  }
}

// What the re-placing of an edited event does not take (bar lines, texts placed where they are)
// keeps its duration, and no slot at all selects nothing.
TEST_F(NoteTools, TheDotLeavesWhatIsNoNoteOrRestAlone) {
  put(event(EventKind::Expression, 1, 0, 10, 0));
  put(event(EventKind::BarLine, 4, 64, 10, EndBar));
  const std::vector<Placed> before = bar();
  for (int slot : {0, 1, 2, 3}) dot(slot);
  EXPECT_EQ(bar(), before);
  for (int slot = 1; slot <= 2; ++slot) EXPECT_EQ(at(slot).Duration, 10);
  EXPECT_FALSE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page_Number, -1);
}

TEST_F(NoteTools, TheDotCyclesOneTwoAndThreeDotsAndBack) {
  put(note(1, 0, 8));
  for (float expected : {9.0f, 9.5f, 9.75f, 8.0f}) {
    dot();
    EXPECT_EQ(at(1).Duration, expected);
  }
  score.event(0, 0, kBar, 1).Duration = 13;  // a dotted minim
  for (float expected : {13.5f, 13.75f, 12.0f}) {
    dot();
    EXPECT_EQ(at(1).Duration, expected);
  }
}

// A note entered with no length in hand has no character; dotted, it takes the one of its dotted
// length, as it is placed again when the score loads, and not the one the registers last held.
TEST_F(NoteTools, ANoteWithoutACharacterTakesTheOneOfItsDottedLength) {
  put(event(EventKind::Note, 1, 0, 0, 67));
  reg.pending.GlyphChar = 'Q';
  dot();
  ASSERT_EQ(at(1).Duration, 1);
  EXPECT_EQ(at(1).GlyphChar, MusicFontGlyph::ResolutionOne);
  // A note with a character keeps it, as the dot tool keeps it.
  score.event(0, 0, kBar, 1).GlyphChar = 'q';
  dot();
  EXPECT_EQ(at(1).GlyphChar, 'q');
}

TEST_F(NoteTools, ASemibreveTakesNoDot) {
  put(note(1, 0, 14));
  put(note(2, 0, 15));
  dot(1);
  dot(2);
  EXPECT_EQ(at(1).Duration, 14);
  EXPECT_EQ(at(2).Duration, 15);
  EXPECT_EQ(score.Undo_Page_Number, -1);
}

TEST_F(NoteTools, ADottedNoteMovesTheOthersOnAndTheOneThatNoLongerFitsOverflows) {
  fill({note(1, 0, 10), note(2, 0, 10), note(3, 0, 10), note(4, 0, 10)});
  dot(1);
  EXPECT_EQ(bar(), (std::vector<Placed>{{EventKind::Note, 1, 0, 1},
                                        {EventKind::Note, 2, 32, 2},
                                        {EventKind::Note, 3, 32, 3},
                                        {EventKind::Overflow, 4, 0, 4}}));
  EXPECT_EQ(t.dialogs.beeps(), 1);
  EXPECT_TRUE(reg.Score_Changed);
  EXPECT_EQ(score.Undo_Page(0, kBar, 1).Duration, 10);
}

TEST_F(NoteTools, TheDotChangesTheDotsOnly) {
  score.Bar_Table(kBar).Key = 1;  // G major: F is sharpened
  ScoreEvent n = event(EventKind::Note, 1, 0, 10, 65, 1 | EventFlags::StemFlip | EventFlags::Staccato);
  n.Accidental = AccidentalCode::Natural;
  n.EntryX = 345;
  put(n);
  app.tool.Current_Part = 2;
  app.tool.Duration_Code = DurationCode::Quav;
  reg.Mouse_Button = 1;
  reg.Mouse_X = 777;
  reg.Note_Name = "F5";
  reg.Key_Sig = 1;
  dot();
  EXPECT_EQ(at(1).Duration, 11);
  // The event stays where it was entered, wherever the pointer is; the pointer stays too.
  EXPECT_EQ(at(1).EntryX, 345);
  EXPECT_EQ(dot_at.x, 345);
  EXPECT_EQ(reg.Mouse_X, 777);
  EXPECT_EQ(at(1).Accidental, AccidentalCode::Natural);
  EXPECT_EQ(at(1).Flags, 1 | EventFlags::StemFlip | EventFlags::Staccato);
  EXPECT_EQ(app.tool.Current_Part, 2);
  EXPECT_EQ(app.tool.Duration_Code, DurationCode::Quav);
}

// The dot tool changes the dots only, and a tuplet mark's length belongs to its group: a mark the
// tool takes in hand comes back as it was, its value whole however wide (a mark of a damaged file
// keeps what its file held), and the score is not changed.
TEST_F(NoteTools, ATupletMarkComesBackWholeWithAValueBeyondSixteenBits) {
  for (const int32_t value : {40000, -40000, 70000}) {
    SCOPED_TRACE(value);
    score.count(0, 0, kBar) = 0;
    reg.Score_Changed = false;
    ScoreEvent mark = event(EventKind::Tuplet, 1, 0, 10, 0);
    mark.Value = value;
    mark.EntryX = 3;
    put(mark);
    const ScoreEvent before = at(1);
    dot();
    EXPECT_EQ(at(1), before);
    EXPECT_FALSE(reg.Score_Changed);
  }
}

TEST_F(NoteTools, ANoteAnEarlierOverflowPutBeyondTheBarIsNotDotted) {
  put(event(EventKind::Overflow, 5, 0, 10));
  dot();
  EXPECT_EQ(at(1).Duration, 10);
  EXPECT_FALSE(reg.Score_Changed);
}

}  // namespace
}  // namespace vellora
