/*
 * Checks the sorting of notes that sound together into chords: one chord for each part at a
 * position, its notes in the stave's interval direction, and the base note in the last slot the
 * chord holds. The tests fill a bar, put a beat and tick in the registers and order that position,
 * or have order_chords_in_bar order every position. They then read back values, kinds and glyphs,
 * and check that the event locator followed the moved events. The later tests cover the warnings
 * for notes that form no chord, the batching and silencing of those warnings, and the event
 * information mode.
 */
#include "rhythm/chord_ordering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rhythm_bar.h"
#include "score/bar_ordering.h"
#include "score/warning_batch.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

using EventKind::AddedNote;
using EventKind::ChordNote;
using EventKind::Note;
using test::C4, test::D4, test::E4, test::G4, test::A4, test::C5;

class ChordOrdering : public test::RhythmBar, public ::testing::Test {
 protected:
  // The ordering takes its position from the pending registers, so both have to be set before the
  // call.
  void order(int16_t beat = 1, int32_t tick = 0) {
    t.reg.pending.Beat = beat;
    t.reg.pending.Ticks = tick;
    Notation_Order_Chord(t.context());
  }
  // (Value, kind) of slots first..last.
  std::vector<std::pair<int16_t, int16_t>> notes(int first, int last) {
    std::vector<std::pair<int16_t, int16_t>> found;
    for (int slot = first; slot <= last; ++slot) found.emplace_back(at(slot).Value, at(slot).Kind);
    return found;
  }
  // Every event of the bar is where the locator says.
  void expect_locator_current() {
    // Events are found by their id through the locator. An event moved to another slot without its
    // entry being updated would leave that entry pointing at a different note.
    for (int slot = 1; slot <= count(); ++slot) {
      const EventLocation& where = t.score.Event_Locator(at(slot).EventId);
      EXPECT_EQ(where, (EventLocation{0, 0, 2, static_cast<int16_t>(slot)})) << "slot " << slot;
    }
  }
  // The stave's opening clef is the first event of bar 1. It decides the sorting only while the
  // interval direction is 0.
  void set_opening_clef(int16_t clef) { t.score.event(0, 0, 1, 1).Value = clef; }
};

using Notes = std::vector<std::pair<int16_t, int16_t>>;

TEST_F(ChordOrdering, AChordIsSortedInTheStavesIntervalDirectionWithItsBaseNoteLast) {
  struct Case {
    int16_t direction;
    int16_t opening_clef;
    Notes expected;
  };
  // Kinds follow the place after sorting and not the note. Sorted down, C4 is last and stays the
  // Note; sorted up, it comes first and turns into a ChordNote, while G4 takes over as the Note.
  const Notes down = {{G4, ChordNote}, {E4, ChordNote}, {C4, Note}};
  const Notes up = {{C4, ChordNote}, {E4, ChordNote}, {G4, Note}};
  // Direction 1 sorts down and 2 sorts up whatever the clef. With 0 the treble and alto clefs sort
  // down, the tenor and bass clefs up.
  const std::vector<Case> cases = {
      {1, ClefCode::Treble, down}, {2, ClefCode::Treble, up}, {1, ClefCode::Bass, down},
      {0, ClefCode::Treble, down}, {0, ClefCode::Alto, down}, {0, ClefCode::Tenor, up},
      {0, ClefCode::Bass, up},
  };
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    // The chord tool's notes stand before the note they were added to.
    add({E4, 8, ChordNote});
    add({G4, 8, ChordNote});
    // A copy, not a reference: the ordering rewrites the slots, and a reference would then show
    // whichever note landed in this one.
    const ScoreEvent base = add({C4, 8, Note, 1, 0, 0, EventFlags::Staccato, AccidentalCode::Natural});
    add({A4, 10, Note, 2});
    t.settings.Interval_Direction[0] = c.direction;
    set_opening_clef(c.opening_clef);
    order();
    EXPECT_EQ(notes(1, 3), c.expected) << "direction " << c.direction << " clef " << c.opening_clef;
    EXPECT_EQ(at(4).Value, A4);
    expect_locator_current();
    // Everything but kind and heads travels with its note.
    const ScoreEvent& moved = at(t.score.Event_Locator(base.EventId).Slot);
    EXPECT_EQ(moved.Value, C4);
    EXPECT_EQ(moved.Accidental, AccidentalCode::Natural);
    EXPECT_EQ(moved.Flags, EventFlags::Staccato);
    EXPECT_EQ(moved.StaffY, base.StaffY);
    EXPECT_EQ(moved.EntryX, base.EntryX);
  }
}

TEST_F(ChordOrdering, EachPartAtAPositionIsItsOwnChordInItsOwnSlots) {
  t.settings.Interval_Direction[0] = 1;
  // Parts 0, 1 and 2 at beat 1; the bar ordering puts them in part order, each part's chord
  // notes before its base note.
  add({C4, 8, Note, 1, 0, 0});
  add({G4, 8, ChordNote, 1, 0, 0});
  add({E4, 10, Note, 1, 0, 1});
  add({C5, 10, ChordNote, 1, 0, 1});
  add({D4, 12, Note, 1, 0, 2});
  add({A4, 12, ChordNote, 1, 0, 2});
  add({G4, 12, ChordNote, 1, 0, 2});
  // Has to run first: it moves part 2 to slots 1 to 3, part 1 to 4 and 5, and part 0 to 6 and 7.
  // The copy taken after it is what the chord ordering is measured against.
  Notation_ReOrder(t.context(), 0, 2);
  const std::vector<ScoreEvent> before = events();
  order();

  EXPECT_EQ(notes(1, 3), (Notes{{A4, ChordNote}, {G4, ChordNote}, {D4, Note}}));
  EXPECT_EQ(notes(4, 5), (Notes{{C5, ChordNote}, {E4, Note}}));
  EXPECT_EQ(notes(6, 7), (Notes{{G4, ChordNote}, {C4, Note}}));
  // Notes may change places only within their own part, so the part and duration found in a slot
  // stay the same even where the pitch changes.
  for (int slot = 1; slot <= count(); ++slot) {
    EXPECT_EQ(at(slot).part(), before[static_cast<size_t>(slot - 1)].part()) << "slot " << slot;
    EXPECT_EQ(at(slot).Duration, before[static_cast<size_t>(slot - 1)].Duration) << "slot " << slot;
  }
  // Stems: part 2 down (its lowest note carries the stem), part 1 up, part 0 up from its base
  // note's glyph (its highest note carries stem and flag).
  EXPECT_EQ(at(1).GlyphChar, 'm');
  EXPECT_EQ(at(2).GlyphChar, 'f') << "a second above the next note";
  EXPECT_EQ(at(3).GlyphChar, 'm');
  EXPECT_EQ(at(4).GlyphChar, 'C');
  EXPECT_EQ(at(5).GlyphChar, 'C');
  // With the stem up, the highest note carries stem and flag as Q. The note below it shows a plain
  // head, C, though it is a quaver too.
  EXPECT_EQ(at(6).GlyphChar, 'Q');
  EXPECT_EQ(at(7).GlyphChar, 'C');
  expect_locator_current();
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(ChordOrdering, NotesApartInTheBarGoBackIntoTheSlotsTheyHeldAndOverwriteNothing) {
  t.settings.Interval_Direction[0] = 2;
  add({G4, 8, ChordNote});
  // This rest is of the same part and position as the chord, but an event of kind Rest is not
  // gathered into it. Only slots 1 and 4 take part, so C4 and G4 change places around slots 2 and
  // 3.
  add_other({.Kind = EventKind::Rest, .Beat = 1, .Value = RestValue, .Duration = 8});
  add({E4, 8, ChordNote, 1, 0, 1});  // another part between them
  add({C4, 8, Note});
  order();
  EXPECT_EQ(at(1).Value, C4);
  EXPECT_EQ(at(1).Kind, ChordNote);
  EXPECT_EQ(at(2).Value, RestValue);
  EXPECT_EQ(at(2).Kind, EventKind::Rest);
  EXPECT_EQ(at(3).Value, E4);
  EXPECT_EQ(at(4).Value, G4);
  EXPECT_EQ(at(4).Kind, Note);
  EXPECT_EQ(count(), 4);
  expect_locator_current();
}

TEST_F(ChordOrdering, WithoutABaseNoteTheHighestBecomesOneOfThePartsKindAndNothingLosesItsKind) {
  struct Case {
    const char* what;
    std::vector<test::NoteSpec> bar;
    Notes expected;
  };
  // Direction 1 puts the lowest note last, and that note becomes the base. Its kind comes from the
  // part's other notes in the bar: the AddedNote D4 in beat 2 makes C4 an AddedNote, and where the
  // part has only chord notes C4 becomes a Note. MIDI number 0 is a pitch like any other, so it
  // sorts below C4 and takes the base from it. A rest entered as an AddedNote is gathered, unlike
  // one of kind Rest.
  const std::vector<Case> cases = {
      {"base deleted, the part's notes are added notes",
       {{E4, 8, ChordNote}, {C4, 8, ChordNote}, {D4, 8, AddedNote, 2}},
       {{E4, ChordNote}, {C4, AddedNote}, {D4, AddedNote}}},
      {"base deleted, no plain note in the part",
       {{E4, 8, ChordNote}, {C4, 8, ChordNote}, {D4, 8, ChordNote, 3}},
       {{E4, ChordNote}, {C4, Note}, {D4, ChordNote}}},
      {"one chord note left", {{E4, 8, ChordNote}, {D4, 8, Note, 2}}, {{E4, Note}, {D4, Note}}},
      {"a note of MIDI number 0 is sorted below the others",
       {{0, 8, ChordNote}, {E4, 8, ChordNote}, {C4, 8, Note}},
       {{E4, ChordNote}, {C4, ChordNote}, {0, Note}}},
      {"an added rest is gathered and sorted first",
       {{RestValue, 8, AddedNote}, {E4, 8, ChordNote}, {C4, 8, AddedNote}},
       {{RestValue, ChordNote}, {E4, ChordNote}, {C4, AddedNote}}},
  };
  t.settings.Interval_Direction[0] = 1;
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    for (const test::NoteSpec& n : c.bar) add(n);
    order();
    EXPECT_EQ(notes(1, count()), c.expected) << c.what;
    expect_locator_current();
  }
}

TEST_F(ChordOrdering, ALoneChordNoteBecomingANoteGetsItsOwnFullGlyph) {
  // The glyph i is a displaced head, drawn beside a stem that another note carries. Left alone,
  // the note needs stem and flag of its own.
  add({E4, 8, ChordNote}).GlyphChar = 'i';
  order();
  EXPECT_EQ(at(1).Kind, Note);
  EXPECT_EQ(at(1).GlyphChar, 'Q');
}

TEST_F(ChordOrdering, EqualPitchesKeepTheirSlotOrderAndHighlightsGoAtTheWriteBack) {
  t.settings.Interval_Direction[0] = 1;
  // The id is kept because it stays with the note. The two E4 notes have the same value and kind
  // afterwards, so nothing else checked here tells them apart.
  const int32_t first = add({E4, 8, ChordNote}).EventId;
  add({E4, 8, ChordNote}).Kind |= KindHighlight;
  ScoreEvent& base = add({C4, 8, Note});
  base.Kind |= KindHighlight;
  base.GlyphChar = 'q';  // entered with its stem turned down
  order();
  EXPECT_EQ(at(1).EventId, first);
  // The kinds are compared whole, so a highlight bit left on either note would fail here.
  EXPECT_EQ(notes(1, 3), (Notes{{E4, ChordNote}, {E4, ChordNote}, {C4, Note}}));
  EXPECT_EQ(at(3).GlyphChar, 'q') << "a highlighted base note still decides the stem";
  EXPECT_EQ(at(1).GlyphChar, 'c');
}

TEST_F(ChordOrdering, AStemUpChordWithASecondAtItsTopKeepsItsStemWhenOrderedAgain) {
  t.settings.Interval_Direction[0] = 2;  // upwards: the highest note is the base
  add({C4, 8, ChordNote});
  add({D4, 8, Note});
  order();
  EXPECT_EQ(at(2).GlyphChar, 'i');
  EXPECT_EQ(at(1).GlyphChar, 'Q');
  // This time the base note D4 shows the displaced head i. That glyph has to be read as stem up,
  // or a second ordering would change a chord that was already right.
  order();
  EXPECT_EQ(at(2).GlyphChar, 'i');
  EXPECT_EQ(at(1).GlyphChar, 'Q');
}

// The box of notes not chorded, ending with the place it names.
std::string not_chorded_at(const std::string& where) { return kNotChordedText + "\r\rAt " + where + "."; }

TEST_F(ChordOrdering, WarningsForNotesThatAreNoChord) {
  struct Case {
    const char* what;
    std::vector<test::NoteSpec> bar;
    std::vector<std::string> messages;
    Notes expected;
  };
  // Two base notes of one value are reported and still sorted into a single chord. With the values
  // 8 and 10 a second message follows and the slots stay as entered, C4 before E4. An overflow
  // note is reported and then sorted in like the rest, here ending as the base Note.
  const std::vector<Case> cases = {
      {"two plain notes, no chord note",
       {{E4, 8}, {C4, 8}},
       {not_chorded_at("page 1, stave 1, bar 2")},
       {{E4, Note}, {C4, Note}}},
      {"a note and an added note of one value with a chord note",
       {{G4, 8, ChordNote}, {C4, 8, AddedNote}, {E4, 8, Note}},
       {not_chorded_at("page 1, stave 1, bar 2")},
       {{G4, ChordNote}, {E4, ChordNote}, {C4, Note}}},
      {"of different values: the ordering ends",
       {{G4, 8, ChordNote},
        {C4, 8, AddedNote},
        {E4, 10, Note},
        {A4, 8, ChordNote, 1, 0, 1},
        {D4, 8, Note, 1, 0, 1}},
       {not_chorded_at("page 1, stave 1, bar 2"), kMixedValuesText},
       {{G4, ChordNote}, {C4, AddedNote}, {E4, Note}, {A4, ChordNote}, {D4, Note}}},
      {"an overflow note",
       {{G4, 8, ChordNote}, {C4, 8, EventKind::Overflow}},
       {kOverflowInChordText},
       {{G4, ChordNote}, {C4, Note}}},
  };
  t.settings.Interval_Direction[0] = 1;
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    // The dialogs keep their messages from case to case, so they are cleared along with the bar.
    t.dialogs.forget();
    for (const test::NoteSpec& n : c.bar) add(n);
    // No note in the table has the value 6, so a duration the ordering left in this register would
    // show.
    t.tool.Duration_Code = 6;
    order();
    EXPECT_EQ(t.dialogs.messages(), c.messages) << c.what;
    EXPECT_EQ(notes(1, count()), c.expected) << c.what;
    EXPECT_EQ(t.tool.Duration_Code, 6) << c.what;
    for (const ui::AskedDialog& asked : t.dialogs.asked()) {
      EXPECT_EQ(asked.buttons, ui::MsgButtons::OkHelp);
      EXPECT_EQ(asked.icon, ui::MsgIcon::Critical);
    }
  }
  EXPECT_EQ(kNotChordedText,
            "WARNING!\rNotes in Part Not Chorded or not assigned to correct Part\r\rUse Chord Tool to build "
            "a chord.\r"
            "or Select a Part and use ADD Mode to enter note");
}

TEST_F(ChordOrdering, TheHelpButtonOpensTheChordTopic) {
  add({E4, 8});
  add({C4, 8});
  t.dialogs.answer_message(ui::MsgAnswer::Help);
  order();
  EXPECT_EQ(t.fakes.help.topics, (std::vector<int>{kChordHelpTopic}));
  // The same two notes give one message when Help is not chosen. After Help the box comes up
  // again, which makes two.
  EXPECT_EQ(t.dialogs.messages().size(), 2u);
}

TEST_F(ChordOrdering, ARebuildOfManyBarsWarnsOnceAndPaintingNever) {
  // Each bar gets two positions of unchorded notes, eight in all.
  for (int16_t bar = 2; bar <= 5; ++bar) {
    t.reg.Current_Bar = bar;
    add({E4, 8, Note, 1, 0});
    add({C4, 8, Note, 1, 0});
    add({E4, 8, Note, 2, 32});
    add({C4, 8, Note, 2, 32});
  }
  {
    WarningBatch rebuild(t.context());
    for (int16_t bar = 2; bar <= 5; ++bar) {
      t.reg.Current_Bar = bar;
      order_chords_in_bar(t.context());
    }
    // Inside the batch nothing is shown yet; the message comes when the batch goes out of scope.
    EXPECT_TRUE(t.dialogs.messages().empty());
  }
  // Places are counted by bar and not by position: the first of the four bars is named and the
  // other three are counted.
  EXPECT_EQ(t.dialogs.messages(),
            (std::vector<std::string>{not_chorded_at("page 1, stave 1, bar 2 and 3 more places")}));

  t.dialogs.forget();
  {
    WarningSilence painting(t.context());
    // Each bar filled above has two plain notes at beat 2, tick 32, so this call would warn if the
    // silence were not in force.
    order(2, 32);
  }
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(ChordOrdering, EveryNotePositionOfTheBarIsOrderedTheLastBeatOfSevenEightToo) {
  // Seven quavers counted in threes give beats of 3, 3 and 1, so beat 3 is only partly there. Its
  // chords have to be found all the same.
  t.score.Bar_Table(2).TimeSig = time_sig_word(7, 8);
  t.settings.Interval_Direction[0] = 1;
  add({E4, 8, ChordNote, 1, 0});
  add({C4, 8, Note, 1, 0});
  add({C4, 6, ChordNote, 3, 0});
  add({G4, 6, Note, 3, 0});
  add({C4, 6, ChordNote, 3, 70});  // beyond the beat's 64ths, still a position of the bar
  add({C5, 6, Note, 3, 70});
  // No note stands at this position. The walk over the bar uses other positions and must put this
  // one back when it ends.
  t.reg.pending.Beat = 2;
  t.reg.pending.Ticks = 5;
  order_chords_in_bar(t.context());
  EXPECT_EQ(notes(1, 6),
            (Notes{{E4, ChordNote}, {C4, Note}, {G4, ChordNote}, {C4, Note}, {C5, ChordNote}, {C4, Note}}));
  EXPECT_EQ(t.reg.pending.Beat, 2);
  EXPECT_EQ(t.reg.pending.Ticks, 5);
}

TEST_F(ChordOrdering, EventInfoGivesThePartsChordTheChosenValueAndShowsItsBaseNote) {
  t.settings.Interval_Direction[0] = 1;
  add({G4, 8, ChordNote, 1, 0, 1});
  add({C4, 8, Note, 1, 0, 1});
  add({E4, 8, ChordNote, 1, 0, 1});  // after its base: the base moves to the last slot
  add({A4, 8, ChordNote, 1, 0, 0});
  add({D4, 8, Note, 1, 0, 0});
  t.tool.Edit_Mode = EditMode::ModeEventInfo;
  t.tool.Current_Part = 1;
  t.tool.Duration_Code = 12;
  order();
  // Only the part the palette shows gets the chosen value: part 1 changes from 8 to 12, while part
  // 0 at the same position keeps 8.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(at(slot).Duration, 12) << slot;
  EXPECT_EQ(notes(1, 3), (Notes{{G4, ChordNote}, {E4, ChordNote}, {C4, Note}}));
  EXPECT_EQ(at(4).Duration, 8);
  EXPECT_EQ(at(5).Duration, 8);
  EXPECT_EQ(t.reg.Info_Slot, 2) << "where the base note stood before the write-back";
  // The text is the MIDI number of the base note, C4.
  EXPECT_EQ(t.reg.Info_Midi_Text, "60");
  EXPECT_EQ(t.tool.Duration_Code, 12);
  EXPECT_EQ(t.tool.Current_Part, 1);

  // A highlighted base note leaves the dialog's slot as it was.
  t.reg.Info_Slot = 0;
  // After the first ordering the base note C4 stands in slot 3, so this highlights the base. The 0
  // set before it shows whether the slot is written again.
  at(3).Kind |= KindHighlight;
  order();
  EXPECT_EQ(t.reg.Info_Slot, 0);
}

}  // namespace
}  // namespace vellora
