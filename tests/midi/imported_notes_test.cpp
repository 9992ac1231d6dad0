#include "midi/imported_notes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "midi/import_lengths.h"
#include "support/midi_note_import.h"
#include "support/test_app.h"

namespace vellora {
namespace {

using test::SmfFile;
using test::SmfTrack;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// A note by absolute ticks (480 to the crotchet unless the file says otherwise).
using Note = test::TrackNote;
using test::write_notes;

// A file of one note track under a conductor track with one time signature (numerator and power
// of two) and key, both ending at `end`.
SmfFile piece(std::vector<Note> notes, uint32_t end, int numerator = 4, int power = 2, int key = 0) {
  SmfFile f;
  f.track().time_signature(0, numerator, power).tempo(0, 500000).key_signature(0, key).end(end);
  write_notes(f.track(), notes, end);
  return f;
}

class NoteImport : public ::testing::Test {
 protected:
  void SetUp() override { test::load_note_names(app); }
  // The import shows no message of its own.
  void TearDown() override { EXPECT_THAT(t.dialogs.messages(), ::testing::IsEmpty()); }
  Lines import(const SmfFile& f, int stave = 0) {
    EXPECT_TRUE(test::import_notes(app, f));
    return test::imported_events(app, stave);
  }
  // A 4/4 piece of the notes, both tracks ending at `end`, and the events it gives.
  struct Case {
    const char* name;
    std::vector<Note> notes;
    uint32_t end;
    Lines expected;
  };
  void expect_imports(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_THAT(import(piece(c.notes, c.end)), ElementsAreArray(c.expected));
    }
  }
  test::TestApp t;
  Application& app = t.app;
};

// Lengths and bar lines in 4/4.
TEST_F(NoteImport, NotesAreCutAtBarLinesAndIntoWrittenLengths) {
  expect_imports({
      {"crotchet, and the silence after it at the end of the track's last bar",
       {{0, 480, 60}},
       3840,
       {"bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 rest code 13", "bar 2 beat 1.0 rest code 14"}},
      {"dotted crotchet, and the silence after it to the end of the bar",
       {{0, 720, 60}},
       720,
       {"bar 1 beat 1.0 note 60 code 11", "bar 1 beat 2.32 rest code 8", "bar 1 beat 3.0 rest code 12"}},
      {"two and a half crotchets: minim tied to a quaver",
       {{0, 1200, 60}},
       1200,
       {"bar 1 beat 1.0 note 60 code 12 tied", "bar 1 beat 3.0 note 60 code 8", "bar 1 beat 3.32 rest code 8",
        "bar 1 beat 4.0 rest code 10"}},
      {"a crotchet and a quarter: crotchet tied to a semiquaver",
       {{0, 600, 60}},
       600,
       {"bar 1 beat 1.0 note 60 code 10 tied", "bar 1 beat 2.0 note 60 code 6", "bar 1 beat 2.16 rest code 6",
        "bar 1 beat 2.32 rest code 8", "bar 1 beat 3.0 rest code 12"}},
      {"five crotchets: a whole bar tied to a crotchet",
       {{0, 2400, 60}},
       2400,
       {"bar 1 beat 1.0 note 60 code 14 tied", "bar 2 beat 1.0 note 60 code 10",
        "bar 2 beat 2.0 rest code 13"}},
      {"from beat 4 across the bar line",
       {{1440, 2400, 62}},
       2400,
       {"bar 1 beat 1.0 rest code 13", "bar 1 beat 4.0 note 62 code 10 tied",
        "bar 2 beat 1.0 note 62 code 10", "bar 2 beat 2.0 rest code 13"}},
      {"past the bar line by less than the tolerance",
       {{0, 1940, 60}},
       1940,
       {"bar 1 beat 1.0 note 60 code 14"}},
      {"shorter than the tolerance, under a sounding note",
       {{0, 1920, 60}, {480, 500, 64}},
       1920,
       {"bar 1 beat 1.0 note 60 code 14"}},
  });
}

// Played lengths: within the tick tolerance of a written length (a sixty-fourth of a crotchet for
// the usual time signature event) a note is that length; further off, its end goes to the grid.
TEST_F(NoteImport, LengthsWithinTheToleranceOfAWrittenLength) {
  expect_imports({
      {"crotchets each held into the next by 20 ticks: crotchets, one part",
       {{0, 500, 60}, {480, 980, 62}, {960, 1440, 64}},
       1920,
       {"bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 note 62 code 10", "bar 1 beat 3.0 note 64 code 10",
        "bar 1 beat 4.0 rest code 10"}},
      {"semiquavers played 7 ticks short: semiquavers",
       {{0, 113, 60}, {120, 233, 62}, {240, 353, 64}, {360, 473, 65}},
       480,
       {"bar 1 beat 1.0 note 60 code 6", "bar 1 beat 1.16 note 62 code 6", "bar 1 beat 1.32 note 64 code 6",
        "bar 1 beat 1.48 note 65 code 6", "bar 1 beat 2.0 rest code 13"}},
      {"a crotchet held nine tenths: a dotted quaver tied to a thirty-second",
       {{0, 432, 60}},
       1920,
       {"bar 1 beat 1.0 note 60 code 9 tied", "bar 1 beat 1.48 note 60 code 4", "bar 1 beat 1.56 rest code 4",
        "bar 1 beat 2.0 rest code 13"}},
      {"quaver triplets, the last held short: still a triplet",
       {{0, 160, 60}, {160, 320, 62}, {320, 470, 64}},
       1920,
       {"bar 1 beat 1.0 note 60 code 7", "bar 1 beat 1.21 note 62 code 7", "bar 1 beat 1.42 note 64 code 7",
        "bar 1 beat 2.0 rest code 13"}},
  });
}

TEST_F(NoteImport, ChordsAndPartsOfNotesThatStartTogether) {
  // Same start, same length: a chord, written from the highest note down; the notes before the
  // last are chord notes.
  EXPECT_THAT(import(piece({{0, 960, 60}, {0, 960, 64}, {0, 960, 67}}, 1920)),
              ElementsAre("bar 1 beat 1.0 note 67 code 12 chord", "bar 1 beat 1.0 note 64 code 12 chord",
                          "bar 1 beat 1.0 note 60 code 12", "bar 1 beat 3.0 rest code 12"));
  // Same start, other lengths: the note that ends later goes into the lower part under a higher
  // note, the upper part over a lower one.
  // Each part fills the bar: the crotchet's with a dotted minim rest, the minim's with a minim rest.
  EXPECT_THAT(import(piece({{0, 960, 60}, {0, 480, 64}}, 1920)),
              ElementsAre("bar 1 beat 1.0 note 60 code 12 part 2", "bar 1 beat 1.0 note 64 code 10",
                          "bar 1 beat 2.0 rest code 13", "bar 1 beat 3.0 rest code 12 part 2"));
  EXPECT_THAT(import(piece({{0, 960, 67}, {0, 480, 64}}, 1920)),
              ElementsAre("bar 1 beat 1.0 note 67 code 12 part 1", "bar 1 beat 1.0 note 64 code 10",
                          "bar 1 beat 2.0 rest code 13", "bar 1 beat 3.0 rest code 12 part 1"));
}

TEST_F(NoteImport, OverlappingNotes) {
  // Two pitches overlapping: the later goes into a part of its own (the upper, being higher), and
  // each part fills the bar with rests.
  EXPECT_THAT(import(piece({{0, 960, 60}, {480, 1440, 62}}, 1920)),
              ElementsAre("bar 1 beat 1.0 rest code 10 part 1", "bar 1 beat 1.0 note 60 code 12",
                          "bar 1 beat 2.0 note 62 code 12 part 1", "bar 1 beat 3.0 rest code 12",
                          "bar 1 beat 4.0 rest code 10 part 1"));
}

TEST_F(NoteImport, AKeyStruckAgainWhileItSoundsBeginsANewNote) {
  // A second note-on of a sounding pitch ends it there and begins the next note, which the
  // note-off ends.
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(1920);
  f.track().note_on(0, 0, 60, 64).note_on(480, 0, 60, 64).note_off(480, 0, 60).end(960);
  EXPECT_THAT(import(f), ElementsAre("bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 note 60 code 10",
                                     "bar 1 beat 3.0 rest code 12"));

  // Two note-ons at one tick and one note-off, as sequencers and drum tracks write them: the note
  // is kept, the first note-on having begun nothing that lasts.
  SmfFile doubled;
  doubled.track().time_signature(0, 4, 2).end(1920);
  doubled.track().note_on(0, 0, 72, 64).note_on(0, 0, 72, 64).note_off(480, 0, 72).end(1440);
  EXPECT_THAT(import(doubled), ElementsAre("bar 1 beat 1.0 note 72 code 10", "bar 1 beat 2.0 rest code 13"));

  // Note-ons without note-offs: each lasts to the next note-on of its key, the last to the end of
  // its track.
  SmfFile drums;
  drums.track().time_signature(0, 4, 2).end(1920);
  drums.track().note_on(0, 0, 38, 100).note_on(480, 0, 38, 100).note_on(480, 0, 38, 100).end(960);
  EXPECT_THAT(import(drums), ElementsAre("bar 1 beat 1.0 note 38 code 10", "bar 1 beat 2.0 note 38 code 10",
                                         "bar 1 beat 3.0 note 38 code 12"));
}

TEST_F(NoteImport, ANoteOffSoonAfterItsKeyIsStruckAgainIsTheLateOneOfTheNoteBefore) {
  // A repeated crotchet whose note-on the sequencer wrote before the note-off of the crotchet
  // before it, at one tick or a few ticks before: both crotchets are kept, the second ending with
  // the next note-off. A note-off a sixty-fourth or more after the strike ends the new note.
  struct LateOff {
    const char* what;
    uint32_t late_by;  // ticks from the second strike to the first note-off
    Lines expected;
  };
  for (const LateOff& c :
       {LateOff{"at one tick",
                0,
                {"bar 1 beat 1.0 note 64 code 10", "bar 1 beat 2.0 note 64 code 10",
                 "bar 1 beat 3.0 rest code 12"}},
        LateOff{"29 ticks late",
                29,
                {"bar 1 beat 1.0 note 64 code 10", "bar 1 beat 2.0 note 64 code 10",
                 "bar 1 beat 3.0 rest code 12"}},
        LateOff{"a sixty-fourth late",
                30,
                {"bar 1 beat 1.0 note 64 code 10", "bar 1 beat 2.0 note 64 code 2",
                 "bar 1 beat 2.4 rest code 2", "bar 1 beat 2.8 rest code 4", "bar 1 beat 2.16 rest code 6",
                 "bar 1 beat 2.32 rest code 8", "bar 1 beat 3.0 rest code 12"}}}) {
    SCOPED_TRACE(c.what);
    SmfFile f;
    f.track().time_signature(0, 4, 2).end(1920);
    f.track()
        .note_on(0, 0, 64, 64)
        .note_on(480, 0, 64, 64)
        .note_off(c.late_by, 0, 64)
        .note_off(480 - c.late_by, 0, 64)
        .end(960);
    EXPECT_THAT(import(f), ElementsAreArray(c.expected));
  }
}

TEST_F(NoteImport, VelocityZeroAndRunningStatusEndNotes) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(1920);
  // 90 3C 40, later 90 3C 00 (velocity 0 ends it); then 90 3E 40 under running status 3E 00;
  // then 80 40 00 with 3E 40 after it under the note-off status: that pair ends nothing.
  f.track()
      .note_on(0, 0, 60, 64)
      .note_on(480, 0, 60, 0)
      .note_on(0, 0, 62, 64)
      .raw({0x83, 0x60, 0x3E, 0x00})  // delta 480, running status
      .at(0, {0x80, 0x40, 0x00})
      .raw({0x00, 0x3E, 0x40})
      .end(960);
  EXPECT_THAT(import(f), ElementsAre("bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 note 62 code 10",
                                     "bar 1 beat 3.0 rest code 12"));
}

TEST_F(NoteImport, NotesOfTheConductorTrackAreNotWritten) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).note_on(0, 0, 60, 64).note_off(480, 0, 60).end(1440);
  write_notes(f.track(), {{0, 1920, 64}}, 1920);
  EXPECT_THAT(import(f), ElementsAre("bar 1 beat 1.0 note 64 code 14"));
}

// Notes placed right whatever the denominator: positions count the score's beats (dotted
// crotchets in 6/8 and 3/8, crotchets in 2/2) and bar lines fall at the bar's real length.
TEST_F(NoteImport, NotesArePlacedInTheScoresBeatsInEveryMetre) {
  // 6/8: quavers at 0, 240, 480, 720; a quaver-plus note across the bar line at 1440.
  EXPECT_THAT(import(piece({{0, 240, 60}, {240, 480, 62}, {480, 720, 64}, {720, 960, 65}, {1200, 1680, 67}},
                           1680, 6, 3)),
              ElementsAre("bar 1 beat 1.0 note 60 code 8", "bar 1 beat 1.21 note 62 code 8",
                          "bar 1 beat 1.42 note 64 code 8", "bar 1 beat 2.0 note 65 code 8",
                          "bar 1 beat 2.21 rest code 8", "bar 1 beat 2.42 note 67 code 8 tied",
                          "bar 2 beat 1.0 note 67 code 8", "bar 2 beat 1.21 rest code 8",
                          "bar 2 beat 1.42 rest code 8", "bar 2 beat 2.0 rest code 11"));
  // 3/8: a bar is one beat of 720 ticks.
  EXPECT_THAT(import(piece({{480, 960, 60}}, 960, 3, 3)),
              ElementsAre("bar 1 beat 1.0 rest code 10", "bar 1 beat 1.42 note 60 code 8 tied",
                          "bar 2 beat 1.0 note 60 code 8", "bar 2 beat 1.21 rest code 8",
                          "bar 2 beat 1.42 rest code 8"));
  // 2/2: beats are crotchets; a minim from the third crotchet runs into the next bar.
  EXPECT_THAT(import(piece({{960, 2400, 60}}, 3840, 2, 1)),
              ElementsAre("bar 1 beat 1.0 rest code 12", "bar 1 beat 3.0 note 60 code 12 tied",
                          "bar 2 beat 1.0 note 60 code 10", "bar 2 beat 2.0 rest code 13"));
  // 3/4: a silence of one whole bar is a dotted minim rest.
  EXPECT_THAT(import(piece({{1440, 2880, 60}}, 2880, 3, 2)),
              ElementsAre("bar 1 beat 1.0 rest code 13", "bar 2 beat 1.0 note 60 code 13"));
}

TEST_F(NoteImport, SpellingFollowsTheKeyAndTheSignsOfTheBar) {
  struct KeyCase {
    const char* name;
    int key;
    std::vector<int> keys;  // crotchets from beat 1, the fifth in bar 2
    Lines expected;
  };
  const std::vector<KeyCase> cases = {
      {"C major: F sharp twice, then F; a new bar forgets",
       0,
       {66, 66, 65, 70, 66},
       {"bar 1 beat 1.0 note 65 code 10 acc 1", "bar 1 beat 2.0 note 65 code 10 acc 4",
        "bar 1 beat 3.0 note 65 code 10 acc 3", "bar 1 beat 4.0 note 69 code 10 acc 1",
        "bar 2 beat 1.0 note 65 code 10 acc 1"}},
      {"G major",
       1,
       {66, 65, 66, 66, 65},
       {"bar 1 beat 1.0 note 66 code 10", "bar 1 beat 2.0 note 65 code 10 acc 3",
        "bar 1 beat 3.0 note 65 code 10 acc 1", "bar 1 beat 4.0 note 66 code 10",
        "bar 2 beat 1.0 note 65 code 10 acc 3"}},
      {"F major",
       -1,
       {70, 71, 70, 71, 63},
       {"bar 1 beat 1.0 note 70 code 10", "bar 1 beat 2.0 note 71 code 10 acc 3",
        "bar 1 beat 3.0 note 71 code 10 acc 2", "bar 1 beat 4.0 note 71 code 10 acc 3",
        "bar 2 beat 1.0 note 62 code 10 acc 1"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Note> notes;
    uint32_t at = 0;
    for (int k : c.keys) {
      notes.push_back({at, at + 480, k});
      at += 480;
    }
    Lines expected = c.expected;
    expected.push_back("bar 2 beat 2.0 rest code 13");
    EXPECT_THAT(import(piece(notes, 3840, 4, 2, c.key)), ElementsAreArray(expected));
  }
}

// The silences of a track become rests that respect the beat and the bar.
TEST_F(NoteImport, SilencesBecomeRests) {
  expect_imports({
      {"two crotchets from beat 3",
       {{0, 960, 60}, {1920, 2400, 60}},
       2400,
       {"bar 1 beat 1.0 note 60 code 12", "bar 1 beat 3.0 rest code 12", "bar 2 beat 1.0 note 60 code 10",
        "bar 2 beat 2.0 rest code 13"}},
      {"from beat 4 and a quarter to the bar line",
       {{0, 1560, 60}, {1920, 2400, 60}},
       2400,
       {"bar 1 beat 1.0 note 60 code 13 tied", "bar 1 beat 4.0 note 60 code 6", "bar 1 beat 4.16 rest code 6",
        "bar 1 beat 4.32 rest code 8", "bar 2 beat 1.0 note 60 code 10", "bar 2 beat 2.0 rest code 13"}},
      {"from beat 3 to beat 2 of the next bar",
       {{0, 960, 60}, {2400, 2880, 60}},
       2880,
       {"bar 1 beat 1.0 note 60 code 12", "bar 1 beat 3.0 rest code 12", "bar 2 beat 1.0 rest code 10",
        "bar 2 beat 2.0 note 60 code 10", "bar 2 beat 3.0 rest code 12"}},
      {"two and a half bars",
       {{4800, 5760, 60}},
       5760,
       {"bar 1 beat 1.0 rest code 14", "bar 2 beat 1.0 rest code 14", "bar 3 beat 1.0 rest code 12",
        "bar 3 beat 3.0 note 60 code 12"}},
      {"a crotchet and a half",
       {{720, 1920, 60}},
       1920,
       {"bar 1 beat 1.0 rest code 10", "bar 1 beat 2.0 rest code 8", "bar 1 beat 2.32 note 60 code 12 tied",
        "bar 1 beat 4.32 note 60 code 8"}},
      // The rest after it fills its beat as the divisions fall: a sixty-fourth, a thirty-second, a
      // semiquaver, a quaver.
      {"a sixty-fourth of silence, on the grid",
       {{0, 480, 60}, {500, 980, 62}},
       980,
       {"bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 rest code 2", "bar 1 beat 2.4 note 62 code 10",
        "bar 1 beat 3.4 rest code 2", "bar 1 beat 3.8 rest code 4", "bar 1 beat 3.16 rest code 6",
        "bar 1 beat 3.32 rest code 8", "bar 1 beat 4.0 rest code 10"}},
      {"off the beat across the bar line: the rest of the bar in written lengths",
       {{0, 720, 60}, {2400, 2880, 60}},
       2880,
       {"bar 1 beat 1.0 note 60 code 11", "bar 1 beat 2.32 rest code 8", "bar 1 beat 3.0 rest code 12",
        "bar 2 beat 1.0 rest code 10", "bar 2 beat 2.0 note 60 code 10", "bar 2 beat 3.0 rest code 12"}},
      {"off the beat to the bar line: the part of the beat gone first",
       {{0, 720, 60}, {1920, 2400, 60}},
       2400,
       {"bar 1 beat 1.0 note 60 code 11", "bar 1 beat 2.32 rest code 8", "bar 1 beat 3.0 rest code 12",
        "bar 2 beat 1.0 note 60 code 10", "bar 2 beat 2.0 rest code 13"}},
      {"a track without notes", {}, 3840, {"bar 1 beat 1.0 rest code 14", "bar 2 beat 1.0 rest code 14"}},
  });
}

TEST_F(NoteImport, PagesGrowAheadOfTheEventsWritten) {
  // One stave: 20 bars a page. The conductor's four bars give pages 0 and 1; a note in bar 21
  // (page 1, the last) makes page 2, which stays empty and goes when the import ends.
  const uint32_t bar21 = 20 * 1920;
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(7680);
  write_notes(f.track(), {{bar21, bar21 + 480, 60}}, bar21 + 480);
  import(f);
  EXPECT_EQ(app.score.Last_Page, 1);
  const Lines lines = test::imported_events(app, 0);
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[19], "bar 20 beat 1.0 rest code 14");
  EXPECT_EQ(lines[20], "bar 21 beat 1.0 note 60 code 10");
  EXPECT_EQ(lines[21], "bar 21 beat 2.0 rest code 13");
  // The note is bar 1 of page 1, after that bar's clef, key and time; the rest of the bar and
  // the final bar line follow it.
  EXPECT_EQ(app.score.count(1, 0, 1), 6);
  EXPECT_EQ(app.score.event(1, 0, 1, 4).Value, 60);
  EXPECT_EQ(app.score.event(1, 0, 1, 6).kind_code(), EventKind::BarLine);
  EXPECT_EQ(app.score.event(1, 0, 1, 3).kind_code(), EventKind::TimeSig);
  // The page grown ahead opened with the stave's clef, key and time.
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_EQ(app.score.event(1, 0, 1, slot).kind_code(), app.score.event(0, 0, 1, slot).kind_code());
  // Every written event is where the locator says.
  for (int32_t id = 1; id <= app.score.Last_Event_Id; ++id) {
    const EventLocation at = app.score.Event_Locator(id);
    EXPECT_EQ(app.score.event(at.Page, at.Stave, at.Bar, at.Slot).EventId, id);
  }
}

TEST_F(NoteImport, EachTrackWritesItsOwnStave) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(1920);
  write_notes(f.track(), {{0, 1920, 72}}, 1920);
  write_notes(f.track(), {{0, 960, 48}, {960, 1920, 50}}, 1920);
  EXPECT_THAT(import(f, 0), ElementsAre("bar 1 beat 1.0 note 72 code 14"));
  EXPECT_THAT(test::imported_events(app, 1),
              ElementsAre("bar 1 beat 1.0 note 48 code 12", "bar 1 beat 3.0 note 50 code 12"));
  // The clef of each stave follows its pitches.
  EXPECT_EQ(app.score.event(0, 0, 1, 1).Value, ClefCode::Treble);
  EXPECT_EQ(app.score.event(0, 1, 1, 1).Value, ClefCode::Bass);
}

TEST_F(NoteImport, WithoutAConductorLengthTheNoteTracksCountTheBars) {
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(0);
  write_notes(f.track(), {{0, 1920, 60}, {1920, 3840, 62}}, 3840);
  write_notes(f.track(), {{0, 5760, 48}}, 5760);
  // The first stave rests in the bar the second one still sounds in.
  EXPECT_THAT(import(f, 0), ElementsAre("bar 1 beat 1.0 note 60 code 14", "bar 2 beat 1.0 note 62 code 14",
                                        "bar 3 beat 1.0 rest code 14"));
  EXPECT_THAT(test::imported_events(app, 1),
              ElementsAre("bar 1 beat 1.0 note 48 code 14 tied", "bar 2 beat 1.0 note 48 code 14 tied",
                          "bar 3 beat 1.0 note 48 code 14"));
}

TEST_F(NoteImport, ABarThatFillsUpGrowsTheSlotsOfEveryBar) {
  // Four crotchet chords of nine notes: 36 events in bar 1.
  std::vector<Note> notes;
  for (uint32_t beat = 0; beat < 4; ++beat)
    for (int k = 0; k < 9; ++k) notes.push_back({beat * 480, beat * 480 + 480, 60 + 2 * k});
  import(piece(notes, 1920));
  // Clef, key and time, the notes, and the final bar line.
  EXPECT_EQ(app.score.count(0, 0, 1), 3 + 36 + 1);
  EXPECT_GE(app.score.Max_Events_Per_Bar, 39);
  EXPECT_EQ(app.score.event(0, 0, 1, 1).kind_code(), EventKind::Clef);
  EXPECT_EQ(test::imported_events(app, 0).size(), 36u);
}

// Imported events take nothing from the editor's registers, and one import leaves nothing behind
// for the next.
TEST_F(NoteImport, NothingIsTakenFromTheEditorOrFromAnEarlierImport) {
  const SmfFile second = piece({{0, 480, 66}, {480, 960, 66}, {1000, 1920, 64}}, 1920);
  const Lines fresh = import(second);

  app.reg.pending.Flags = EventFlags::Staccato | EventFlags::Grace | EventFlags::StemFlip | 2;
  app.reg.pending.PartnerId = 77;
  // An earlier import in 6/8 that leaves a sharp in force, silence counted and a note sounding
  // when its track ends without an end-of-track event.
  SmfFile first;
  first.track().time_signature(0, 6, 3).key_signature(0, -2).end(1440);
  first.track().note_on(0, 0, 66, 64).note_off(480, 0, 66).note_on(100, 0, 61, 64).at(0, {0xB0, 0x07, 0x00});
  import(first);
  EXPECT_EQ(import(second), fresh);
  for (int slot = 4; slot <= app.score.count(0, 0, 1); ++slot) {
    const ScoreEvent& e = app.score.event(0, 0, 1, slot);
    // Only the two ends of a tie name a partner: each other.
    const bool tie_end = e.kind_code() == EventKind::TieSlurStart || e.kind_code() == EventKind::TieSlurEnd;
    if (tie_end) {
      const ScoreEvent* partner = locate_event(app.score, e.PartnerId);
      ASSERT_NE(partner, nullptr) << slot;
      EXPECT_EQ(partner->PartnerId, e.EventId) << slot;
    } else {
      EXPECT_EQ(e.PartnerId, 0) << slot;
    }
    EXPECT_EQ(e.Flags & ~EventFlags::Part, 0) << slot;
  }
}

TEST_F(NoteImport, ACrotchetPlayedShortIsADottedQuaverAndASemiquaverRestAtAnyDivision) {
  // Four crotchets each held for 80 % of its length: within the tick tolerance of a dotted quaver,
  // whatever the division, so a dotted quaver and a semiquaver rest each.
  for (const uint32_t q : {480u, 960u, 1024u}) {
    SCOPED_TRACE(q);
    SmfFile f(1, static_cast<int>(q));
    f.track().time_signature(0, 4, 2).end(4 * q);
    std::vector<Note> notes;
    for (uint32_t beat = 0; beat < 4; ++beat) notes.push_back({beat * q, beat * q + q * 4 / 5, 60});
    write_notes(f.track(), notes, 4 * q);
    EXPECT_THAT(import(f), ElementsAre("bar 1 beat 1.0 note 60 code 9", "bar 1 beat 1.48 rest code 6",
                                       "bar 1 beat 2.0 note 60 code 9", "bar 1 beat 2.48 rest code 6",
                                       "bar 1 beat 3.0 note 60 code 9", "bar 1 beat 3.48 rest code 6",
                                       "bar 1 beat 4.0 note 60 code 9", "bar 1 beat 4.48 rest code 6"));
  }
}

TEST_F(NoteImport, ACrotchetPlayedAlmostItsLengthIsACrotchetWhateverTheTimeSignatureCounts) {
  // Crotchets each released 25 ticks early: within a sixty-fourth (30 ticks) of a crotchet, so a
  // crotchet each, in a file without a time signature (4/4 with eight 32nd notes to the crotchet)
  // and in one whose signature counts no 32nd notes as in one that counts the usual eight.
  constexpr uint32_t q = 480;
  struct Signature {
    const char* what;
    std::optional<uint8_t> thirty_seconds;  // none: no time signature
  };
  for (const Signature& s : {Signature{"eight 32nd notes", 8}, Signature{"no time signature", std::nullopt},
                             Signature{"no 32nd notes", 0}}) {
    SCOPED_TRACE(s.what);
    SmfFile f(1, q);
    SmfTrack& conductor = f.track();
    if (s.thirty_seconds) conductor.at(0, {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, *s.thirty_seconds});
    conductor.end(4 * q);
    std::vector<Note> notes;
    const int keys[] = {60, 62, 64, 65};
    for (uint32_t beat = 0; beat < 4; ++beat) notes.push_back({beat * q, beat * q + q - 25, keys[beat]});
    write_notes(f.track(), notes, 4 * q);
    EXPECT_THAT(import(f), ElementsAre("bar 1 beat 1.0 note 60 code 10", "bar 1 beat 2.0 note 62 code 10",
                                       "bar 1 beat 3.0 note 64 code 10", "bar 1 beat 4.0 note 65 code 10"));
  }
}

TEST_F(NoteImport, AHugeDeltaTimeEndsWithTheBarTable) {
  // A delta time of 2^28 - 1 ticks lies far beyond the bars an import can number: the silence and
  // the note are written no further than the bar table reaches, and the import ends.
  SmfFile f;
  f.track().time_signature(0, 4, 2).end(7680);
  f.track()
      .note_on(0, 0, 60, 64)
      .note_off(480, 0, 60)
      .note_on(0x0FFFFFFF, 0, 62, 64)
      .note_off(0x0FFFFFFF, 0, 62)
      .end(0);
  const Lines lines = import(f);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "bar 1 beat 1.0 note 60 code 10");
  EXPECT_LE(app.score.Last_Page, 3);
}

}  // namespace
}  // namespace vellora
