// What the fuzz targets hold a score loaded back to: what the user wrote comes back, drawing values
// may come back otherwise (and are counted), and every note and rest has a character.

#include "support/fuzz/kept_music.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/fuzz/fuzz_inputs.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "support/test_score.h"

namespace vellora::fuzz {
namespace {

// A crotchet C5 of the upper part, beamed, its stem reversed, with a staccato.
constexpr ScoreEvent kNote{.Kind = EventKind::Note,
                           .Beat = 2,
                           .Ticks = 0,
                           .Value = 72,
                           .Duration = DurationCode::Crot,
                           .Accidental = AccidentalCode::NoAccidental,
                           .PartnerId = 0,
                           .Flags = 1 | EventFlags::StemFlip | EventFlags::Beamed | EventFlags::Staccato,
                           .EventId = 7,
                           .EntryX = 400,
                           .GlyphY = 650,
                           .GlyphChar = 113,
                           .StaffY = 700};

struct Change {
  const char* what;
  std::function<void(ScoreEvent&)> change;
  EventChange expected;
};

TEST(KeptMusic, EachValueOfAnEventIsTheUsersOrTheDrawings) {
  const std::vector<Change> changes{
      {"nothing", [](ScoreEvent&) {}, EventChange::None},
      // What the user wrote.
      {"the kind", [](ScoreEvent& e) { e.Kind = EventKind::ChordNote; }, EventChange::Kept},
      {"the beat", [](ScoreEvent& e) { e.Beat = 3; }, EventChange::Kept},
      {"the tick", [](ScoreEvent& e) { e.Ticks = 32; }, EventChange::Kept},
      {"the pitch", [](ScoreEvent& e) { e.Value = 74; }, EventChange::Kept},
      {"the length", [](ScoreEvent& e) { e.Duration = DurationCode::Minim; }, EventChange::Kept},
      {"a dot", [](ScoreEvent& e) { e.Duration += 1; }, EventChange::Kept},
      {"the accidental", [](ScoreEvent& e) { e.Accidental = AccidentalCode::Sharp; }, EventChange::Kept},
      {"the partner", [](ScoreEvent& e) { e.PartnerId = 9; }, EventChange::Kept},
      {"the id", [](ScoreEvent& e) { e.EventId = 8; }, EventChange::Kept},
      {"the place entered", [](ScoreEvent& e) { e.EntryX = 401; }, EventChange::Kept},
      {"the part", [](ScoreEvent& e) { e.Flags = with_part(e.Flags, 2); }, EventChange::Kept},
      {"the staccato", [](ScoreEvent& e) { e.Flags &= ~EventFlags::Staccato; }, EventChange::Kept},
      {"the tuplet", [](ScoreEvent& e) { e.Flags |= EventFlags::TupletMember; }, EventChange::Kept},
      {"the grace note", [](ScoreEvent& e) { e.Flags |= EventFlags::Grace; }, EventChange::Kept},
      {"an articulation", [](ScoreEvent& e) { e.Flags |= EventFlags::Accent; }, EventChange::Kept},
      {"the swell", [](ScoreEvent& e) { e.Flags |= EventFlags::Swell; }, EventChange::Kept},
      {"the plain font", [](ScoreEvent& e) { e.Flags |= EventFlags::PlainFont; }, EventChange::Kept},
      {"the alternative mark", [](ScoreEvent& e) { e.Flags |= EventFlags::AltMark; }, EventChange::Kept},
      {"a flag of no known meaning", [](ScoreEvent& e) { e.Flags |= 0x40; }, EventChange::Kept},
      {"the pitch and the head",
       [](ScoreEvent& e) {
         e.Value = 74;
         e.GlyphY = 600;
       },
       EventChange::Kept},
      // The drawing.
      {"the stem", [](ScoreEvent& e) { e.Flags &= ~EventFlags::StemFlip; }, EventChange::DrawingOnly},
      {"the beam", [](ScoreEvent& e) { e.Flags &= ~EventFlags::Beamed; }, EventChange::DrawingOnly},
      {"the head's character", [](ScoreEvent& e) { e.GlyphChar = 39; }, EventChange::DrawingOnly},
      {"the head's height", [](ScoreEvent& e) { e.GlyphY = 600; }, EventChange::DrawingOnly},
      {"the stave's height", [](ScoreEvent& e) { e.StaffY = 750; }, EventChange::DrawingOnly},
      {"all the drawing",
       [](ScoreEvent& e) {
         e.Flags &= ~(EventFlags::StemFlip | EventFlags::Beamed);
         e.GlyphChar = 39;
         e.GlyphY = -190;
         e.StaffY = 100;
       },
       EventChange::DrawingOnly},
  };
  for (const Change& c : changes) {
    ScoreEvent loaded = kNote;
    c.change(loaded);
    EXPECT_EQ(event_change(kNote, loaded), c.expected) << c.what;
  }
}

// A text event numbers its text where a note names its head: that number is the user's. A tie's or
// slur's is the kind of span the translation works out afresh each time it reads it.
TEST(KeptMusic, TheTextNumberIsTheUsersAndASpansKindTheTranslations) {
  for (const int16_t kind : {EventKind::Expression, EventKind::Fingering, EventKind::RehearsalMark}) {
    const ScoreEvent saved{.Kind = kind, .Beat = 1, .GlyphChar = 3, .StaffY = 75};
    ScoreEvent loaded = saved;
    loaded.GlyphChar = 4;
    EXPECT_EQ(event_change(saved, loaded), EventChange::Kept) << kind;
    loaded = saved;
    loaded.StaffY = 1325;
    EXPECT_EQ(event_change(saved, loaded), EventChange::DrawingOnly) << kind;
  }
  for (const int16_t kind :
       {EventKind::TieSlurStart, EventKind::TieSlurEnd, EventKind::Tuplet, EventKind::Clef}) {
    const ScoreEvent saved{.Kind = kind, .Beat = 1, .Value = 12, .GlyphChar = 1};
    ScoreEvent loaded = saved;
    loaded.GlyphChar = 2;
    EXPECT_EQ(event_change(saved, loaded), EventChange::DrawingOnly) << kind;
  }
}

class KeptScore : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_empty_score(saved, 1, 4);
    test::add_event(saved, 0, 0, 1, kNote);
    test::add_event(saved, 0, 0, 2,
                    ScoreEvent{.Kind = EventKind::Rest,
                               .Beat = 1,
                               .Value = RestValue,
                               .Duration = DurationCode::SBreve,
                               .GlyphChar = 72,
                               .StaffY = 700});
    loaded = saved;
  }
  ScoreEvent& note(ScoreTables& s) { return s.event(0, 0, 1, 4); }

  ScoreTables saved, loaded;
};

TEST_F(KeptScore, DrawingValuesAloneOtherwiseAreCountedAndNoFinding) {
  note(loaded).GlyphY = 600;
  note(loaded).Flags &= ~EventFlags::Beamed;
  const EventsCompared whole = compare_scores(saved, loaded);
  EXPECT_EQ(whole.kept, std::nullopt);
  EXPECT_TRUE(whole.drawing_only);
  const EventsCompared events = compare_saved_events(SavedEvents(saved), loaded);
  EXPECT_EQ(events.kept, std::nullopt);
  EXPECT_TRUE(events.drawing_only);

  const EventsCompared same = compare_scores(saved, saved);
  EXPECT_EQ(same.kept, std::nullopt);
  EXPECT_FALSE(same.drawing_only);
  EXPECT_FALSE(compare_saved_events(SavedEvents(saved), saved).drawing_only);
}

TEST_F(KeptScore, WhatTheUserWroteOtherwiseIsAFindingThatNamesIt) {
  note(loaded).Duration = DurationCode::Minim;
  note(loaded).GlyphY = 600;
  const std::optional<std::string> whole = compare_scores(saved, loaded).kept;
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(*whole,
            "the events differ first at page 0, stave 0, bar 1, slot 4 (Duration 10.000000 / 12.000000, "
            "GlyphY 650 / 600)");
  const std::optional<std::string> events = compare_saved_events(SavedEvents(saved), loaded).kept;
  ASSERT_TRUE(events.has_value());
  EXPECT_EQ(*events,
            "slot 4 of bar 1 of page 0, stave 0 (Duration 10.000000 / 12.000000, GlyphY 650 / 600, "
            "saved / loaded)");
}

// A bar's count and the stave's opening signs are kept whole, drawing values and all; the texts,
// lyrics and bar records of a whole score too.
TEST_F(KeptScore, HeadersAndTheOtherTablesAreKeptWhole) {
  const std::vector<std::pair<const char*, std::function<void(ScoreTables&)>>> changes{
      {"a bar's count", [](ScoreTables& s) { s.count(0, 0, 3) = 1; }},
      {"the stave header", [](ScoreTables& s) { s.stave_header(0, 0).GlyphY = 5; }},
      {"a text", [](ScoreTables& s) { s.Text_Strings(3) = "dolce"; }},
      {"a bar record", [](ScoreTables& s) { s.Bar_Table(2).Tempo = 60; }},
  };
  for (const auto& [what, change] : changes) {
    ScoreTables other = saved;
    change(other);
    EXPECT_NE(compare_scores(saved, other).kept, std::nullopt) << what;
  }
}

// An event saved without a number is numbered when it is read, and the selection is not saved.
TEST_F(KeptScore, TheSavedEventsAreComparedAsTheFileKeepsThem) {
  note(saved).EventId = 0;
  note(saved).Kind |= KindHighlight;
  const EventsCompared compared = compare_saved_events(SavedEvents(saved), loaded);
  EXPECT_EQ(compared.kept, std::nullopt);
  EXPECT_FALSE(compared.drawing_only);
}

TEST_F(KeptScore, EveryNoteAndRestHasACharacter) {
  EXPECT_EQ(note_without_character(saved), std::nullopt);
  note(loaded).GlyphChar = 0;
  EXPECT_EQ(note_without_character(loaded), "page 0, stave 0, bar 1, slot 4 (Kind 1, Value 72, Duration 10)");
  for (const int16_t kind : {EventKind::ChordNote, EventKind::AddedNote, EventKind::Overflow}) {
    note(loaded).Kind = kind;
    EXPECT_NE(note_without_character(loaded), std::nullopt) << kind;
  }
  ScoreTables rest = saved;
  rest.event(0, 0, 2, 1).GlyphChar = 0;
  EXPECT_EQ(note_without_character(rest), "page 0, stave 0, bar 2, slot 1 (Kind 2, Value 128, Duration 14)");
  // An imported note of no length keeps the file's length and has no character for it; one of a
  // length with characters has none to lose.
  ScoreTables lengthless = loaded;
  note(lengthless).Duration = 0;
  EXPECT_NE(note_without_character(lengthless), std::nullopt);
  EXPECT_EQ(note_without_character(lengthless, nullptr, true), std::nullopt);
  EXPECT_NE(note_without_character(loaded, nullptr, true), std::nullopt);
  // A text numbered 0, a tie and the opening signs have no head to draw; a cell past the bar's
  // count is no event.
  ScoreTables others = saved;
  test::add_event(others, 0, 0, 3, ScoreEvent{.Kind = EventKind::Expression, .Beat = 1, .GlyphChar = 0});
  test::add_event(others, 0, 0, 3, ScoreEvent{.Kind = EventKind::TieSlurStart, .Beat = 1});
  others.event(0, 0, 4, 1) = ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60};
  EXPECT_EQ(note_without_character(others), std::nullopt);
}

// The targets themselves: an input whose score comes back with drawing values alone otherwise runs
// to its end, and is counted.
TEST(KeptMusicInTheTargets, DrawingValuesAloneOtherwiseAreCountedAndNoFinding) {
  const std::vector<std::pair<const FuzzInput*, const char*>> inputs{
      // Two base notes entered in Add mode at a chord's time: the stems turn on the load.
      {&kEditSequenceInput,
       "faults/chord-of-two-added-base-notes-takes-its-stems-otherwise-on-the-load.edits"},
      // A damaged score file that loads, and then loads back with a head at another height.
      {&kScoreFileInput, "faults/damaged-score-loads-back-with-a-head-at-another-height.vel"},
  };
  for (const auto& [input, name] : inputs) {
    SCOPED_TRACE(name);
    const std::string bytes = test::file_bytes(test::test_data_folder() / name);
    FuzzSession session(input->start);
    input->run(session, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(session.loads_compared(), 1u);
    EXPECT_EQ(session.drawing_values_differ(), 1u);
  }
  // An input whose score comes back the same is compared, and not counted.
  FuzzSession session(kScoreFileInput.start);
  const std::string spans = test::file_bytes(test::test_data_folder() / "scorefile" / "spans.vel");
  kScoreFileInput.run(session, reinterpret_cast<const uint8_t*>(spans.data()), spans.size());
  EXPECT_EQ(session.loads_compared(), 1u);
  EXPECT_EQ(session.drawing_values_differ(), 0u);
}

// An edited score with a note the program left without a character is a finding, though its load
// may give the note one.
TEST(KeptMusicInTheTargetsDeathTest, ANoteEditedWithoutACharacterIsAFinding) {
  EXPECT_DEATH(
      {
        FuzzSession session(Start::Program);
        const uint8_t none = 0;
        const FuzzSession::Input running = session.begin_input(&none, 0);
        Application& app = session.app();
        test::make_empty_score(app, 1, 4);
        ScoreEvent note = kNote;
        note.GlyphChar = 0;
        test::add_event(app.score, 0, 0, 2, note);
        session.check_taken_score(FuzzSession::Taken::Edited);
      },
      "a note or rest of the score taken has no character to draw it: page 0, stave 0, bar 2, slot 1");
}

}  // namespace
}  // namespace vellora::fuzz
