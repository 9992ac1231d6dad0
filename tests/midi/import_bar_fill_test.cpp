// The events of the fullest bar, and of all bars together, counted from the file before the
// import: never more than the import writes, and all of them where the bars hold only notes, their
// opening signs and the final bar line.

#include "midi/import_bar_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/midi_note_import.h"
#include "support/test_app.h"

namespace vellora {
namespace {

constexpr uint32_t kBar = 1920;  // a 4/4 bar at 480 ticks a crotchet

// A file of one note track after a conductor track in 4/4 that lasts `bars` bars; the
// time-signature event gives 8 thirty-seconds a crotchet, so a piece shorter than 30 ticks is none.
test::SmfFile one_track(const std::vector<test::TrackNote>& notes, uint32_t bars = 1,
                        bool conductor_notes = false) {
  test::SmfFile file;
  test::SmfTrack& conductor = file.track().time_signature(0, 4, 2);
  if (conductor_notes)
    conductor.note_on(0, 0, 70, 64).note_off(kBar, 0, 70).end(bars * kBar - kBar);
  else
    conductor.end(bars * kBar);
  test::write_notes(file.track(), notes, bars * kBar);
  return file;
}

std::vector<test::TrackNote> chord(int size, uint32_t on, uint32_t off) {
  std::vector<test::TrackNote> notes;
  for (int key = 40; key < 40 + size; ++key) notes.push_back({on, off, key});
  return notes;
}

std::vector<test::TrackNote> run(int count, uint32_t length, uint32_t gap = 0) {
  std::vector<test::TrackNote> notes;
  for (int i = 0; i < count; ++i) {
    const uint32_t on = static_cast<uint32_t>(i) * (length + gap);
    notes.push_back({on, on + length, 60 + i % 12});
  }
  return notes;
}

// The events of the score's fullest bar, and of all its bars together.
ImportedBarFill fill_of(const ScoreTables& score) {
  ImportedBarFill fill;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) {
        fill.fullest = std::max<int>(fill.fullest, score.count(page, stave, bar));
        fill.events += score.count(page, stave, bar);
      }
  return fill;
}

TEST(ImportBarFill, TheFullestBarIsCountedAsTheImportWritesIt) {
  struct Case {
    const char* what;
    test::SmfFile file;
    int counted;
    bool exact;            // the bar holds nothing the count leaves out
    bool every_bar_exact;  // nor does any other bar: the events of all bars are counted too
  };
  std::vector<Case> cases;
  // Clef, key and time, forty notes and the final bar line.
  cases.push_back({"a chord of forty semibreves", one_track(chord(40, 0, kBar)), 44, true, true});
  cases.push_back(
      {"sixty-four notes of 30 ticks, one after the other", one_track(run(64, 30)), 68, true, true});
  // The last bar of three pages holds the final bar line only.
  cases.push_back(
      {"a chord in the first bar of three pages", one_track(chord(36, 0, kBar), 60), 39, true, false});
  // Each gap is a rest the count leaves out.
  cases.push_back({"notes with rests between", one_track(run(30, 30, 30)), 34, false, false});
  cases.push_back({"notes shorter than the tolerance", one_track(run(40, 20, 10)), 4, false, false});
  cases.push_back({"a note held for two bars", one_track({{0, 2 * kBar, 60}}, 2), 5, true, true});
  cases.push_back({"a chord held for two bars", one_track(chord(4, 0, 2 * kBar), 2), 11, true, true});
  // The first pieces stand in bar 1 with the starts of their ties, the rest in bar 2 with the
  // ends; the silence before them is a rest the count leaves out.
  cases.push_back(
      {"a chord held into the next bar", one_track(chord(40, 960, 2 * kBar), 2), 83, false, false});
  // A second note-on of a sounding key ends the note and begins the next, which the note-off ends.
  cases.push_back({"a key struck again while it sounds",
                   one_track({{0, 1440, 60}, {480, std::nullopt, 60}, {0, 1440, 64}}), 7, false, false});
  // A note of the conductor track is no note of a stave; its bar 2 is a rest the count leaves out.
  cases.push_back({"notes of the conductor track", one_track(chord(2, 0, kBar), 2, true), 5, true, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MidiFileRead read = read_midi_file(c.file.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    const ImportedBarFill counted = imported_bar_fill(read.file, 20);
    EXPECT_EQ(counted.fullest, c.counted);
    EXPECT_EQ(fullest_imported_bar(read.file, 20), c.counted);
    test::TestApp t;
    test::load_note_names(t.app);
    ASSERT_TRUE(test::import_notes(t.app, c.file));
    const ImportedBarFill written = fill_of(t.app.score);
    if (c.exact)
      EXPECT_EQ(written.fullest, c.counted);
    else
      EXPECT_GT(written.fullest, c.counted);
    if (c.every_bar_exact)
      EXPECT_EQ(written.events, counted.events);
    else
      EXPECT_GT(written.events, counted.events);
  }
}

// One page more than a score of sixteen staves, whose fullest bars hold 43 events, can have is
// refused; the page before it is not.
TEST(ImportBarFill, TheLastPageThatLoadsIsTakenAndTheNextRefused) {
  struct Case {
    uint32_t bars;
    MidiRefusal refusal;
  };
  // Two bars a page of 16 staves: the import of 3,733 bars makes at most 1,869 pages, each of
  // 17 x 3 x 44 cells, within the 4,194,304 a score file loads; 3,734 bars may make one page more.
  for (const Case& c : {Case{3733, MidiRefusal::None}, Case{3734, MidiRefusal::TooLarge}}) {
    SCOPED_TRACE(c.bars);
    test::SmfFile file;
    // A marker makes the file long enough for its bars.
    file.track().time_signature(0, 4, 2).text(0, 0x06, std::string(c.bars, 'x')).end(c.bars * kBar);
    for (int stave = 0; stave < 16; ++stave) test::write_notes(file.track(), chord(40, 0, kBar), kBar);
    const MidiFileRead read = read_midi_file(file.bytes());
    ASSERT_EQ(read.refusal, MidiRefusal::None);
    EXPECT_EQ(fullest_imported_bar(read.file, 2), 43);
    EXPECT_EQ(check_bar_fill(read.file, 2), c.refusal);
  }
}

// A bar counts its events in 16 bits: a file that would put 32,768 notes in one bar is refused
// rather than imported with the notes beyond the count left out.
TEST(ImportBarFill, ABarOfMoreEventsThanABarCountsIsRefused) {
  test::SmfFile file;
  // 255 thirty-seconds a crotchet: a piece of a tick is long enough to be written.
  file.track().at(0, {0xFF, 0x58, 0x04, 4, 2, 24, 255}).end(kBar);
  test::SmfTrack& notes = file.track();
  for (int chord = 0; chord < 256; ++chord) {
    for (int key = 0; key < 128; ++key) notes.note_on(0, 0, key, 64);
    for (int key = 0; key < 128; ++key) notes.note_off(key == 0 ? 7 : 0, 0, key);
  }
  notes.end(0);
  const MidiFileRead read = read_midi_file(file.bytes());
  ASSERT_EQ(read.refusal, MidiRefusal::None);
  EXPECT_EQ(fullest_imported_bar(read.file, 20), 32768 + 4);
  EXPECT_EQ(check_bar_fill(read.file, 20), MidiRefusal::TooLarge);
}

}  // namespace
}  // namespace vellora
