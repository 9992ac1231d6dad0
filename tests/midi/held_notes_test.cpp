// Held notes, silences and triplets of a MIDI file as the score and the braille show them after
// File > Load > Midi: a note cut into pieces is one tied note, every part of a bar is filled, and
// the piece ends with the final bar line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_session.h"
#include "support/midi_note_import.h"
#include "support/smf_builder.h"
#include "support/test_app.h"

namespace vellora {
namespace {

using ::testing::ElementsAreArray;
using Lines = std::vector<std::string>;

// A note by absolute ticks at 480 to the crotchet.
using Note = test::TrackNote;

// One note track of the notes, ending at `end`, under a conductor track in C ending at
// `conductor_end`, in the time of `numerator` and the power of two of the denominator.
test::SmfFile held_piece(const std::vector<Note>& notes, uint32_t end, uint32_t conductor_end, int numerator,
                         int power) {
  test::SmfFile file;
  // The first track holds no notes, but its end counts: a conductor_end later than the notes' end
  // makes the piece longer. The tempo is in microseconds to the crotchet, so 500000 is 120
  // crotchets a minute. The denominator is given as a power of two: 3 stands for 8.
  file.track().time_signature(0, numerator, power).tempo(0, 500000).key_signature(0, 0).end(conductor_end);
  test::write_notes(file.track(), notes, end);
  return file;
}

// One piece and what it must become, both in the score and in braille. The time comes last and
// defaults to 4/4, power 2 being a denominator of 4, so only a case in another time names it. A
// 4/4 bar is 4 x 480 = 1920 ticks, which puts beat 4 of bar 1 at tick 1440.
struct HeldNotesCase {
  const char* name;
  std::vector<Note> notes;
  uint32_t end;
  uint32_t conductor_end;
  Lines score;    // the stave's notes and rests (support/midi_note_import.h)
  Lines braille;  // the stave's bars
  int numerator = 4;
  int power = 2;
};

// The bars of the first stave as write-bars gives them, without the stave's heading.
Lines bars_of(const std::string& written) {
  Lines bars;
  std::istringstream lines(written);
  // Drops the heading of stave 0 and lines of a single space. Any other line is kept, so
  // unexpected output makes the comparison fail.
  for (std::string line; std::getline(lines, line);)
    if (line != "stave 0" && line != " ") bars.push_back(line);
  return bars;
}

// Runs each case through import and translation once, then checks the score's events and the
// written braille of that same run.
void expect_cases(const std::vector<HeldNotesCase>& cases) {
  for (const HeldNotesCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new session for each case, so that no score is carried over from the one before.
    batch::BatchSession session;
    std::ostringstream out;
    // A failed import returns from this function, leaving the remaining cases unrun; ASSERT_TRUE
    // needs the function to return void for that.
    ASSERT_TRUE(test::run_on_midi_bytes(
        session, held_piece(c.notes, c.end, c.conductor_end, c.numerator, c.power).bytes(), "held.mid",
        {"translate", "write-bars", "-"}, out))
        << out.str();
    // Compares order and number as well as content, so an extra, missing or misplaced event fails.
    EXPECT_THAT(test::imported_events(session.app().app, 0), ElementsAreArray(c.score));
    EXPECT_THAT(bars_of(out.str()), ElementsAreArray(c.braille));
  }
}

// Every piece but the last is marked tied, and in the braille `C follows each tied piece. The
// rests before and after the note fill its first and last bars.
TEST(HeldNotes, ANoteCutIntoPiecesIsTiedFromPieceToPiece) {
  // The first note lasts from 1440 to 2400 and the bar line is at 1920, so it becomes two pieces
  // of 480 ticks, each with code 10. The second, up to 4320, has a whole bar of 1920 between two
  // such pieces. The third, 2880 ticks long, splits into 1920 and 960. The F sharp is key 66,
  // shown as note 65 with acc 1; its second piece has acc 4 instead, and no second % in the
  // braille.
  expect_cases({
      {"a minim from beat 4 across one bar line",
       {{1440, 2400, 62}},
       3840,
       3840,
       {"bar 1 beat 1.0 rest code 13", "bar 1 beat 4.0 note 62 code 10 tied",
        "bar 2 beat 1.0 note 62 code 10", "bar 2 beat 2.0 rest code 13"},
       {R"(U'":`C )", R"(:U'<K  )"}},
      {"from beat 4 across two bar lines",
       {{1440, 4320, 62}},
       5760,
       5760,
       {"bar 1 beat 1.0 rest code 13", "bar 1 beat 4.0 note 62 code 10 tied",
        "bar 2 beat 1.0 note 62 code 14 tied", "bar 3 beat 1.0 note 62 code 10",
        "bar 3 beat 2.0 rest code 13"},
       {R"(U'":`C )", R"(Z`C )", R"(:U'<K  )"}},
      {"six crotchets: longer than a semibreve",
       {{0, 2880, 60}},
       3840,
       3840,
       {"bar 1 beat 1.0 note 60 code 14 tied", "bar 2 beat 1.0 note 60 code 12",
        "bar 2 beat 3.0 rest code 12"},
       {R"("Y`C )", R"(NU<K  )"}},
      {"a held F sharp is not marked again after the bar line",
       {{1440, 2400, 66}},
       3840,
       3840,
       {"bar 1 beat 1.0 rest code 13", "bar 1 beat 4.0 note 65 code 10 acc 1 tied",
        "bar 2 beat 1.0 note 65 code 10 acc 4", "bar 2 beat 2.0 rest code 13"},
       {R"(U'%"]`C )", R"(]U'<K  )"}},
  });
}

// Rests are expected up to the bar line after the later of the two track ends, in each part that
// has begun to sound in the bar, and <K closes the last bar of the braille.
TEST(HeldNotes, EveryBarIsFilledToTheEndOfThePiece) {
  // In the first case the tracks end at 960, yet the rest runs from 480 to 1920. In the second
  // only the conductor track reaches 3840, which adds a silent bar 2. The note with no note-off
  // stops at 960, its own track's end, not at 1920. Where notes overlap, the lower one goes to
  // part 2, and <> parts the two voices in the braille.
  expect_cases({
      {"a track ending in the middle of its last bar",
       {{0, 480, 67}},
       960,
       960,
       {"bar 1 beat 1.0 note 67 code 10", "bar 1 beat 2.0 rest code 13"},
       {R"("\U'<K  )"}},
      {"a track ending before the piece does",
       {{0, 480, 67}},
       960,
       3840,
       {"bar 1 beat 1.0 note 67 code 10", "bar 1 beat 2.0 rest code 13", "bar 2 beat 1.0 rest code 14"},
       {R"("\U' )", R"(M<K  )"}},
      {"a note with no note-off ends with its track",
       {{0, std::nullopt, 64}},
       960,
       1920,
       {"bar 1 beat 1.0 note 64 code 12", "bar 1 beat 3.0 rest code 12"},
       {R"("PU<K  )"}},
      {"a held note under moving notes in one track",
       {{0, 1920, 60}, {0, 480, 64}, {480, 960, 65}, {960, 1920, 67}},
       1920,
       1920,
       {"bar 1 beat 1.0 note 60 code 14 part 2", "bar 1 beat 1.0 note 64 code 10",
        "bar 1 beat 2.0 note 65 code 10", "bar 1 beat 3.0 note 67 code 12"},
       {R"("$]R<>"Y<K  )"}},
      {"a part silent while the other sounds",
       {{0, 960, 60}, {0, 480, 64}, {960, 1920, 62}},
       1920,
       1920,
       {"bar 1 beat 1.0 note 60 code 12 part 2", "bar 1 beat 1.0 note 64 code 10",
        "bar 1 beat 2.0 rest code 10", "bar 1 beat 3.0 rest code 12 part 2",
        "bar 1 beat 3.0 note 62 code 12"},
       {R"("$VO<>"NU<K  )"}},
  });
}

TEST(HeldNotes, TripletsOfCrotchetsAndSemiquaversAreMarked) {
  // The figures after the point in a beat are 64ths of it, rounded. A crotchet triplet's second
  // note starts at 320 of 480 ticks, and 320 / 480 x 64 = 42.7 gives 1.43; the third, at 640, is a
  // third into beat 2 and gives 2.21. In 6/8 the beat is 720 ticks, so four notes of 180 start at
  // 1.0, 1.16, 1.32 and 1.48. A triplet note keeps the code of its plain value: 320 ticks still
  // give code 10.
  expect_cases({
      {"crotchet triplets",
       {{0, 320, 60}, {320, 640, 62}, {640, 960, 64}, {960, 1920, 65}},
       1920,
       1920,
       {"bar 1 beat 1.0 note 60 code 10", "bar 1 beat 1.43 note 62 code 10",
        "bar 1 beat 2.21 note 64 code 10", "bar 1 beat 3.0 note 65 code 12"},
       {R"(2"?:$Q<K  )"}},
      {"semiquaver triplets",
       {{0, 80, 60},
        {80, 160, 62},
        {160, 240, 64},
        {240, 320, 65},
        {320, 400, 64},
        {400, 480, 62},
        {480, 960, 60},
        {960, 1920, 67}},
       1920,
       1920,
       {"bar 1 beat 1.0 note 60 code 6", "bar 1 beat 1.11 note 62 code 6", "bar 1 beat 1.21 note 64 code 6",
        "bar 1 beat 1.32 note 65 code 6", "bar 1 beat 1.43 note 64 code 6", "bar 1 beat 1.53 note 62 code 6",
        "bar 1 beat 2.0 note 60 code 10", "bar 1 beat 3.0 note 67 code 12"},
       {R"(2"YEF2=FE?R<K  )"}},
      {"four in the time of three in 6/8",
       {{0, 180, 60}, {180, 360, 62}, {360, 540, 64}, {540, 720, 65}, {720, 1440, 67}},
       1440,
       1440,
       {"bar 1 beat 1.0 note 60 code 8", "bar 1 beat 1.16 note 62 code 8", "bar 1 beat 1.32 note 64 code 8",
        "bar 1 beat 1.48 note 65 code 8", "bar 1 beat 2.0 note 67 code 11"},
       {R"(_4'"DEFG\'<K  )"},
       6,
       3},
  });
}

}  // namespace
}  // namespace vellora
