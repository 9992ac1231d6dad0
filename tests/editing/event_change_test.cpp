// One event of the bar at the cursor changed to what the user gives it, through the edit model
// alone: the pitch spelled in the key of the bar, the part, the time of a mark, what is refused,
// and the tool and pointer the change leaves.

#include "editing/event_change.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "editing/editing_model_fixture.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/entry_point.h"
#include "score/note_glyph.h"

namespace vellora {
namespace {

using test::event;

// Bar 3 of stave 0 selected; the palette a no-part crotchet note; the last click at (900, 300) with
// the left button.
class ChangingAnEvent : public test::EditingModelTest {
 protected:
  ChangingAnEvent() { model.tool = entered_with(model.tool, kPalette); }
  void key(int16_t k) {
    for (int i = 0; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i).Key = k;
  }
  EventChangeResult change(int16_t slot, const EventChange& c) {
    select(slot);
    tool = EntryTool::of(model.tool);
    return change_event(model.edit_context(), slot, c, tool, pointer);
  }
  static constexpr EntryTool kPalette{EventKind::Note, DurationCode::Crot, 0};
  EntryTool tool;
  EntryPoint pointer{.x = 900, .y = 300, .button = 1};
};

struct SpellingCase {
  int16_t key;
  int32_t key_number;
  std::optional<int16_t> part;
  int32_t value;
  int16_t accidental;
  const char* name;
};

class SpellingInTheKey : public ChangingAnEvent, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(SpellingInTheKey, TheKeyNumberIsWrittenAsTheKeyOfTheBarSpellsIt) {
  const SpellingCase c = GetParam();
  SCOPED_TRACE(::testing::Message() << "key " << c.key << ", key number " << c.key_number);
  key(c.key);
  const int32_t id = put(event(EventKind::AddedNote, 1, 0, DurationCode::Crot, 62)).EventId;
  const EventChangeResult result = change(
      1, {.beat = 1, .ticks = 0, .length = DurationCode::Minim, .key_number = c.key_number, .part = c.part});
  EXPECT_EQ(result.outcome, EventChangeOutcome::Changed);
  EXPECT_EQ(result.note_name, std::optional<std::string>(c.name));
  const ScoreEvent* note = locate_event(score, id);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->Value, c.value);
  EXPECT_EQ(note->Accidental, c.accidental);
  EXPECT_EQ(note->part(), c.part.value_or(0));
  EXPECT_EQ(note->Duration, DurationCode::Minim);
  EXPECT_TRUE(reg.Score_Changed);
  ASSERT_FALSE(model.calls.empty());
  EXPECT_EQ(model.calls.back(), "redraw_page") << "the page is drawn again last";
  // The tool comes back with the change's length and its own part; the palette is not touched.
  EXPECT_EQ(tool, (EntryTool{EventKind::Note, DurationCode::Minim, 0}));
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
  EXPECT_EQ(pointer, (EntryPoint{.x = 900, .y = 300, .button = 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpellingInTheKey,
    ::testing::Values(SpellingCase{0, 61, std::nullopt, 60, AccidentalCode::Sharp, "C#4"},
                      SpellingCase{2, 61, std::nullopt, 60, AccidentalCode::KeySharp, "C#4"},
                      // A natural against the key's sharp holds.
                      SpellingCase{1, 65, std::nullopt, 65, AccidentalCode::Natural, "F4"},
                      SpellingCase{-1, 70, std::nullopt, 71, AccidentalCode::KeyFlat, "Bb4"},
                      SpellingCase{0, 64, 1, 64, AccidentalCode::NoAccidental, "E4"},
                      SpellingCase{0, 64, 2, 64, AccidentalCode::NoAccidental, "E4"}));

// A note given the natural of a letter its key alters keeps the natural sign, and the later notes
// of its pitch in the bar hold it in force, as the bar ordered again (a load orders every bar)
// gives them; the same letter an octave up keeps the key's accidental. The later note comes with
// no code (a key changed under it) or the key's.
TEST_F(ChangingAnEvent, ANaturalAgainstTheKeyHoldsForTheLaterNotesOfItsPitch) {
  struct Case {
    int16_t key;
    int16_t value;
    int16_t later;
  };
  const Case cases[] = {{1, 65, AccidentalCode::KeySharp},
                        {1, 65, AccidentalCode::NoAccidental},
                        {-1, 71, AccidentalCode::KeyFlat},
                        {-6, 86, AccidentalCode::NoAccidental},
                        {-6, 74, AccidentalCode::KeyFlat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << ", value " << c.value << ", later " << c.later);
    key(c.key);
    const int16_t in_key = c.key > 0 ? AccidentalCode::KeySharp : AccidentalCode::KeyFlat;
    score.count(0, 0, kBar) = 0;
    for (const auto& [beat, value, accidental] : {std::tuple{1, c.value, in_key},
                                                  {2, c.value, c.later},
                                                  {3, static_cast<int16_t>(c.value + 12), in_key}})
      put(event(EventKind::Note, beat, 0, DurationCode::Crot, value)).Accidental = accidental;
    ASSERT_EQ(change(1, {.beat = 1, .ticks = 0, .length = DurationCode::Crot, .key_number = c.value}).outcome,
              EventChangeOutcome::Changed);
    EXPECT_EQ(at(1).Accidental, AccidentalCode::Natural);
    EXPECT_EQ(at(2).Accidental, AccidentalCode::ImpliedNatural);
    EXPECT_EQ(at(3).Accidental, in_key);
    const ScoreTables edited = score;
    Notation_ReOrder(model.edit_context(), 0, kBar);
    EXPECT_TRUE(score.Score == edited.Score) << "the bar ordered again is the bar as edited";
  }
}

// The head of a changed note is placed under the clef in force at its time, whatever clef the
// last query of another bar left in the stave's header.
TEST_F(ChangingAnEvent, TheHeadStandsUnderTheClefInForceAtTheNote) {
  struct Case {
    int clef_bar;
    int clef_beat;
    int16_t clef;
    int16_t expected;
  };
  const Case cases[] = {
      {kBar + 1, 0, ClefCode::Tenor, ClefCode::Treble},  // a change in the bar after
      {kBar, 1, ClefCode::Bass, ClefCode::Bass},         // a change before the note in its bar
      {kBar, 3, ClefCode::Alto, ClefCode::Treble},       // a change after the note in its bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "clef change in bar " << c.clef_bar << " beat " << c.clef_beat);
    test::make_empty_score(score, 2, 20);
    put(event(EventKind::ClefChange, c.clef_beat, 40, 0, c.clef), 0, c.clef_bar);
    const int32_t id = put(event(EventKind::AddedNote, 2, 0, DurationCode::Minim, 72)).EventId;
    // A query of a later bar, as drawing the rest of the page makes, leaves its clef in the header.
    int16_t page = 0;
    int16_t later = kBar + 2;
    Notation_Get_Clef(score, reg, page, 0, later);
    ASSERT_EQ(score.stave_header(0, 0).Kind, c.clef);
    change(score.Event_Locator(id).Slot,
           {.beat = 2, .ticks = 0, .length = DurationCode::Minim, .key_number = 86});
    const ScoreEvent& note = *locate_event(score, id);
    EXPECT_EQ(note.Value, 86);
    EXPECT_EQ(note.StaffY, note_staff_y(c.expected, "D6", reg.Pic_Scale_Height / 2.0));
  }
}

TEST_F(ChangingAnEvent, AMarkMovesToTheTimeGivenAndKeepsItsPlaceAndStem) {
  const int32_t id = put(event(EventKind::Expression, 2, 16, 0, 0, EventFlags::StemFlip)).EventId;
  ScoreEvent& mark = *locate_event(score, id);
  mark.EntryX = 300;
  mark.GlyphY = 420;
  mark.StaffY = 1120;
  const EventChangeResult result =
      change(1, {.beat = 3, .ticks = 8, .length = DurationCode::Minim, .key_number = 61, .part = 2});
  EXPECT_EQ(result.outcome, EventChangeOutcome::Changed);
  EXPECT_EQ(result.note_name, std::nullopt) << "no pitch to name";
  const ScoreEvent& moved = *locate_event(score, id);
  EXPECT_EQ(std::make_tuple(moved.Beat, moved.Ticks), std::make_tuple(int16_t{3}, 8));
  EXPECT_EQ(std::make_tuple(moved.Value, moved.EntryX, moved.GlyphY, moved.StaffY),
            std::make_tuple(0, 300, 420, 1120));
  // The edit took the mark's own stem: the pointer's button is the reversed stem's now, its point
  // stays.
  EXPECT_EQ(pointer, (EntryPoint{.x = 900, .y = 300, .button = 2}));
  EXPECT_EQ(EntryTool::of(model.tool), kPalette);
}

// A rehearsal mark takes no time, length or pitch: a change that gives it others asks for nothing.
TEST_F(ChangingAnEvent, AnUntimedEventKeepsItsOwnTimeAndLength) {
  const int32_t id = put(event(EventKind::RehearsalMark, 0, 48, 0, 0)).EventId;
  score.Text_Strings(0) = "A";
  const ScoreTables before = score;
  EXPECT_EQ(
      change(1, {.beat = 2, .ticks = 16, .length = DurationCode::Minim, .key_number = 60, .part = 2}).outcome,
      EventChangeOutcome::Unchanged);
  const ScoreEvent& mark = *locate_event(score, id);
  EXPECT_EQ(std::make_tuple(mark.Beat, mark.Ticks, mark.Value), std::make_tuple(int16_t{0}, 48, 0));
  EXPECT_TRUE(score.Score == before.Score);
  EXPECT_EQ(tool.length, DurationCode::Crot) << "the palette's";
}

// What the event has already, given again, changes nothing: no edit, no drawing, the score as it
// was, whatever the pointer; the score is marked as changed, as by every change asked for. Any one
// value that differs is a change.
TEST_F(ChangingAnEvent, AChangeThatAsksForNothingNewChangesNothing) {
  struct Case {
    const char* what;
    ScoreEvent event;
    EventChange same;
    EventChange other;
  };
  const Case cases[] = {
      {"a note with the key's sharp",
       event(EventKind::Note, 2, 16, DurationCode::Quav, 65, 1),
       {.beat = 2, .ticks = 16, .length = DurationCode::Quav, .key_number = 66, .part = 1},
       {.beat = 2, .ticks = 16, .length = DurationCode::Quav, .key_number = 66, .part = 2}},
      {"a rest",
       event(EventKind::AddedNote, 1, 0, DurationCode::Minim, RestValue),
       {.beat = 1, .ticks = 0, .length = DurationCode::Minim, .key_number = RestValue},
       {.beat = 1, .ticks = 0, .length = DurationCode::Crot, .key_number = RestValue}},
      {"a hairpin's end",
       event(EventKind::Crescendo, 3, 0, 0, HairpinSecondPoint),
       {.beat = 3, .ticks = 0, .length = 0, .key_number = 99, .part = 2},
       {.beat = 3, .ticks = 8, .length = 0, .key_number = 99, .part = 2}},
      {"a fingering",
       event(EventKind::Fingering, 1, 32, 0, 0),
       {.beat = 1, .ticks = 32, .length = 0, .key_number = 0},
       {.beat = 2, .ticks = 32, .length = 0, .key_number = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    score.count(0, 0, kBar) = 0;
    ScoreEvent& e = put(c.event);
    if (c.event.Value == 65) e.Accidental = AccidentalCode::KeySharp;
    model.calls.clear();
    reg.Score_Changed = false;
    const ScoreTables before = score;
    EXPECT_EQ(change(1, c.same).outcome, EventChangeOutcome::Unchanged);
    EXPECT_TRUE(score.Score == before.Score);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_TRUE(reg.Score_Changed);
    reg.Score_Changed = false;
    EXPECT_EQ(change(1, c.other).outcome, EventChangeOutcome::Changed);
    EXPECT_TRUE(reg.Score_Changed);
  }
}

TEST_F(ChangingAnEvent, ARestStaysARestAndTakesThePointersLeftButton) {
  const int32_t id = put(event(EventKind::AddedNote, 2, 0, DurationCode::Crot, RestValue)).EventId;
  pointer.button = 2;
  const EventChangeResult result =
      change(1, {.beat = 2, .ticks = 0, .length = DurationCode::Minim, .key_number = RestValue});
  EXPECT_EQ(result.note_name, std::optional<std::string>("Rest"));
  EXPECT_EQ(locate_event(score, id)->Value, RestValue);
  EXPECT_EQ(pointer.button, 1);
}

// Apply right after a load, no button pressed on a stave yet and the registers emptied: the note
// takes the character of its new length, its stem as it was entered, as a load places it.
TEST_F(ChangingAnEvent, WithNoButtonPressedYetTheNoteTakesTheCharacterOfItsLength) {
  const struct {
    int32_t flags;
    float length;
  } cases[] = {
      {0, DurationCode::Minim}, {EventFlags::StemFlip, DurationCode::Minim}, {0, DurationCode::Quav}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << ", length " << c.length);
    score.count(0, 0, kBar) = 0;
    const int32_t id = put(event(EventKind::Note, 1, 0, DurationCode::Crot, 67, c.flags)).EventId;
    pointer.button = 0;
    reg.pending.GlyphChar = 0;
    change(1, {.beat = 1, .ticks = 0, .length = c.length, .key_number = 67});
    const ScoreEvent& note = *locate_event(score, id);
    // As the note is placed again with the button it was entered with.
    reg.pending.GlyphChar = 0;
    reg.Note_Name = "G4";
    EntryPoint entered{.button = entered_button(note)};
    Notation_Get_Note_Char(NoteCharContext{score, reg, c.length, 0, model.dialogs}, entered);
    EXPECT_NE(note.GlyphChar, 0);
    EXPECT_EQ(note.GlyphChar, reg.pending.GlyphChar);
  }
}

TEST_F(ChangingAnEvent, ABadTimeOrNoEventChangesNothing) {
  put(event(EventKind::AddedNote, 1, 0, DurationCode::Crot, 60));
  struct Case {
    int16_t slot;
    std::optional<double> beat, ticks;
    EventChangeOutcome outcome;
  };
  const Case cases[] = {
      {1, std::nullopt, 0, EventChangeOutcome::BadTime},
      {1, 2, std::nullopt, EventChangeOutcome::BadTime},
      {1, 40000, 0, EventChangeOutcome::BadTime},
      {1, -1, 0, EventChangeOutcome::BadTime},
      {1, 2, 64, EventChangeOutcome::BadTime},
      {1, 2, -1, EventChangeOutcome::BadTime},
      {0, 2, 0, EventChangeOutcome::NoEvent},
      {2, 2, 0, EventChangeOutcome::NoEvent},
  };
  for (const Case& c : cases) {
    const ScoreTables before = score;
    const EventChangeResult result =
        change(c.slot, {.beat = c.beat, .ticks = c.ticks, .length = DurationCode::Minim, .key_number = 62});
    EXPECT_EQ(result.outcome, c.outcome)
        << c.slot << " " << c.beat.value_or(-99) << " " << c.ticks.value_or(-99);
    EXPECT_EQ(score.Score, before.Score);
    EXPECT_EQ(tool.length, DurationCode::Crot);
  }
  EXPECT_TRUE(model.calls.empty());
  EXPECT_FALSE(reg.Score_Changed);
}

// A length typed in the box that is no note length would leave the note with no character to draw
// it (and the palette with that length for the next entry): it is refused, the note kept.
TEST_F(ChangingAnEvent, ALengthThatIsNoNoteLengthChangesNothing) {
  for (const float length : {0.0f, 0.5f, 2.25f, 14.5f, 15.0f, 35.0f}) {
    SCOPED_TRACE(::testing::Message() << "length " << length);
    score.count(0, 0, kBar) = 0;
    put(event(EventKind::AddedNote, 1, 0, DurationCode::Crot, 60));
    const ScoreTables before = score;
    const EventChangeResult result = change(1, {.beat = 1, .ticks = 0, .length = length, .key_number = 62});
    EXPECT_EQ(result.outcome, EventChangeOutcome::BadLength);
    EXPECT_EQ(score.Score, before.Score);
  }
  for (const float length : {1.0f, 2.0f, 7.75f, 13.0f, 14.0f}) {
    SCOPED_TRACE(::testing::Message() << "length " << length);
    score.count(0, 0, kBar) = 0;
    put(event(EventKind::AddedNote, 1, 0, DurationCode::Crot, 60));
    EXPECT_EQ(change(1, {.beat = 1, .ticks = 0, .length = length, .key_number = 62}).outcome,
              EventChangeOutcome::Changed);
    EXPECT_NE(score.event(0, 0, kBar, 1).GlyphChar, 0);
  }
}

}  // namespace
}  // namespace vellora
