#include "midi/import_placement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "midi/import_lengths.h"
#include "midi/import_pages.h"
#include "midi/import_spelling.h"
#include "midi/midi_import.h"
#include "midi/midi_import_state.h"
#include "support/midi_note_import.h"
#include "support/test_app.h"

namespace vellora {
namespace {

class ImportPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    test::load_note_names(app);
    test::make_empty_score(app, 1, 20);
    state.Event_Stave = 1;
  }
  test::TestApp t;
  Application& app = t.app;
  test::ImportRecord record{480};
  Midi_Import_State& state = record.state;
};

TEST_F(ImportPlacement, SpellingKeepsTheSignsOfTheBar) {
  std::array<int16_t, 129> memory{};
  auto spell = [&](int key) {
    app.reg.Current_Page = 0;
    app.reg.Current_Bar = 1;
    app.reg.drawn.Value = static_cast<int16_t>(key);
    const int16_t accidental = Midi_In_Key(app.midi_import_context(), memory);
    return std::pair<int, int>(app.reg.drawn.Value, accidental);
  };
  // C sharp is written on C and held for both keys; the natural then cancels it.
  EXPECT_EQ(spell(61), std::pair(60, 1));
  EXPECT_EQ(memory[61], 1);
  EXPECT_EQ(memory[60], 1);
  EXPECT_EQ(spell(61), std::pair(60, 4));
  EXPECT_EQ(spell(60), std::pair(60, 3));
  EXPECT_EQ(memory[60], 3);
  EXPECT_EQ(memory[61], 0);
  // The lowest keys are spelled as any other (F sharp is written on F); the rest's number gets no
  // sign and keeps its value.
  EXPECT_EQ(spell(0), std::pair(0, 0));
  EXPECT_EQ(spell(6), std::pair(5, 1));
  EXPECT_EQ(spell(128), std::pair(128, 0));
  // F major holds no E flat: it is written as D sharp.
  memory = {};
  app.score.Bar_Table(1).Key = -1;
  EXPECT_EQ(spell(63), std::pair(62, 1));
  EXPECT_EQ(memory[63], 1);
  EXPECT_EQ(memory[62], 1);
  EXPECT_THAT(t.dialogs.messages(), ::testing::IsEmpty());
}

TEST_F(ImportPlacement, ANoteOfTheSamePartMomentAndLengthMakesAChord) {
  struct Case {
    const char* name;
    int part;
    double start;
    float code;
    int16_t kind;
  };
  // A crotchet E at beat 2 of no part stands in slot 4; each case writes one more note beside it.
  // In a chord the note written last stands for it, the one before becomes a chord note.
  for (const Case& c : std::vector<Case>{{"same part, moment and length", 0, 2.0, 10, EventKind::ChordNote},
                                         {"another part", 2, 2.0, 10, EventKind::AddedNote},
                                         {"another length", 0, 2.0, 8, EventKind::AddedNote},
                                         {"another moment", 0, 2.5, 10, EventKind::AddedNote}}) {
    SCOPED_TRACE(c.name);
    test::make_empty_score(app, 1, 20);
    const int32_t first = Place_Imported_Note(app.midi_import_context(), state, 64,
                                              ImportPosition{.Bar = 1, .Start = 2.0}, 10, 0, 0);
    const int32_t second = Place_Imported_Note(app.midi_import_context(), state, 60,
                                               ImportPosition{.Bar = 1, .Start = c.start}, c.code, c.part, 0);
    ASSERT_EQ(app.score.count(0, 0, 1), 5);
    EXPECT_EQ(app.score.event(0, 0, 1, 4).Kind, c.kind);
    const ScoreEvent& note = app.score.event(0, 0, 1, 5);
    EXPECT_EQ(note.EventId, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(note.Kind, EventKind::AddedNote);
    EXPECT_EQ(note.part(), c.part);
    EXPECT_EQ(note.Duration, c.code);
    EXPECT_EQ(app.score.Event_Locator(second).Slot, 5);
  }
  // A rest never makes a chord.
  test::make_empty_score(app, 1, 20);
  Place_Imported_Rest(app.midi_import_context(), state, 1, 2.0, 10, 0);
  Place_Imported_Note(app.midi_import_context(), state, 64, ImportPosition{.Bar = 1, .Start = 2.0}, 10, 0, 0);
  EXPECT_EQ(app.score.event(0, 0, 1, 4).Value, RestValue);
  EXPECT_EQ(app.score.event(0, 0, 1, 5).Kind, EventKind::AddedNote);
}

TEST_F(ImportPlacement, EntryXFollowsTheBeatsOfTheBar) {
  // Crotchets at beats 1 and 2 and a quaver at 2.5 of a 4/4 bar: a beat apart, then half a beat.
  for (double start : {1.0, 2.0, 2.5})
    Place_Imported_Note(app.midi_import_context(), state, 60, ImportPosition{.Bar = 1, .Start = start}, 8, 0,
                        0);
  const int32_t x1 = app.score.event(0, 0, 1, 4).EntryX;
  const int32_t x2 = app.score.event(0, 0, 1, 5).EntryX;
  const int32_t x25 = app.score.event(0, 0, 1, 6).EntryX;
  EXPECT_GT(x1, 100);  // inside the bar, after its left edge
  EXPECT_GT(x2, x1);
  EXPECT_NEAR(x2 - x1, 2 * (x25 - x2), 1);
  EXPECT_LT(x1 + 4 * (x2 - x1), 662);  // four beats reach the bar's right edge
  EXPECT_GT(x1 + 4 * (x2 - x1), 650);
}

TEST_F(ImportPlacement, GrowingPagesOrdersTheStaveAndPreparesTheNextPage) {
  for (bool beam : {false, true}) {
    SCOPED_TRACE(beam ? "Auto Beam on" : "Auto Beam off");
    test::make_empty_score(app, 1, 20);
    app.settings.Auto_Beam = beam;
    // Two quavers of beat 1 out of time order.
    for (const auto& [ticks, key] : {std::pair(32, 62), std::pair(0, 60)})
      test::add_event(app, 0, 0, 1,
                      ScoreEvent{.Kind = EventKind::AddedNote,
                                 .Beat = 1,
                                 .Ticks = ticks,
                                 .Value = key,
                                 .Duration = 8,
                                 .GlyphChar = 'i'});
    Grow_Pages(app.midi_import_context(), state.Tempo_Map, 0, 0);
    EXPECT_EQ(app.score.Last_Page, 1);
    EXPECT_EQ(app.reg.Current_Page, 1);
    EXPECT_EQ(app.score.event(0, 0, 1, 4).Ticks, 0);
    EXPECT_EQ(app.score.event(0, 0, 1, 5).Ticks, 32);
    for (int slot : {4, 5})
      EXPECT_EQ((app.score.event(0, 0, 1, slot).Flags & EventFlags::Beamed) != 0, beam) << slot;
    EXPECT_EQ(app.score.count(1, 0, 1), 3);
    for (int slot = 1; slot <= 3; ++slot)
      EXPECT_EQ(app.score.event(1, 0, 1, slot), app.score.event(0, 0, 1, slot));
  }
  // An event two pages beyond the last: pages up to the one after it.
  test::make_empty_score(app, 1, 20);
  Grow_Pages(app.midi_import_context(), state.Tempo_Map, 2, 0);
  EXPECT_EQ(app.score.Last_Page, 3);
  EXPECT_EQ(app.reg.Current_Page, 3);
  EXPECT_EQ(app.score.count(3, 0, 1), 3);
}

// A bar that would need more slots than a score file can load with every page of the import ends
// the import: the piece is not written and the bar is left as it was.
TEST_F(ImportPlacement, ABarBeyondTheLoadableSlotsEndsTheImportWithoutWritingIt) {
  state.Loadable_Slots = 4;
  Place_Imported_Note(app.midi_import_context(), state, 60, ImportPosition{.Bar = 1, .Start = 1.0}, 10, 0, 0);
  ASSERT_EQ(app.score.count(0, 0, 1), 4);
  const ScoreTables before = app.score;
  EXPECT_THROW(Place_Imported_Note(app.midi_import_context(), state, 64,
                                   ImportPosition{.Bar = 1, .Start = 2.0}, 10, 0, 0),
               MidiScoreTooLarge);
  EXPECT_THROW(Place_Imported_Rest(app.midi_import_context(), state, 1, 3.0, 10, 0), MidiScoreTooLarge);
  EXPECT_THROW(Place_Imported_End_Bar(app.midi_import_context(), state, 1), MidiScoreTooLarge);
  EXPECT_TRUE(app.score.Score == before.Score);
  EXPECT_EQ(app.score.Max_Events_Per_Bar, before.Max_Events_Per_Bar);
  // Another bar with room still takes its events.
  Place_Imported_Note(app.midi_import_context(), state, 64, ImportPosition{.Bar = 2, .Start = 1.0}, 10, 0, 0);
  EXPECT_EQ(app.score.count(0, 0, 2), 1);
}

}  // namespace
}  // namespace vellora
