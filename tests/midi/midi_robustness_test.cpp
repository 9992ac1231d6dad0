// Thousands of damaged variants of one good file, made the same way on every run: each is either
// refused or read into tracks and a bar table that hold together, never a crash or a read outside
// the file.

#include <gtest/gtest.h>

#include <random>

#include "midi/midi_file.h"
#include "midi/tempo_map.h"
#include "support/smf_builder.h"

namespace vellora {
namespace {

// One conductor and two note tracks at 96 ticks a crotchet: a bar of 6/8 is 6 * 48 = 288 ticks, so
// the change to 3/4 at 288 * 2 falls on the start of bar 3.
std::vector<uint8_t> every_kind_of_event() {
  test::SmfFile f(1, 96);
  f.track()
      .text(0, 0x03, "Conductor")
      .time_signature(0, 6, 3)
      .tempo(0, 500000)
      .key_signature(0, -2)
      .text(0, 0x01, "Title")
      .time_signature(288 * 2, 3, 2)
      .tempo(100, 600000)
      .key_signature(0, 3)
      .end(1000);
  f.track()
      .text(0, 0x03, "Treble Clef")
      .at(0, {0xC0, 0x28})
      .at(0, {0xB0, 0x07, 0x64, 0x0A, 0x40})
      .at(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
      .note_on(0, 0, 60, 64)
      .raw({0x30, 0x40, 0x40, 0x00, 0x3C, 0x00})  // running status: a note-on and a note-off
      .text(0, 0x05, "Hap")
      .at(0, {0xE0, 0x00, 0x40})
      .note_off(48, 0, 64)
      .at(0, {0xFF, 0x00, 0x02, 0x00, 0x01})
      .end(200);
  // The note-on of velocity 0 ends the key at tick 510. The F2 message with its two data bytes
  // must not get the good file refused.
  f.track()
      .at(0, {0xC1, 0x01})
      .note_on(10, 1, 40, 90)
      .note_on(500, 1, 40, 0)
      .at(0, {0xF2, 0x01, 0x02})
      .end(0);
  return f.bytes();
}

// Bars of one stave per page, as the import shapes the score for its staves.
int bars_per_page(int staves) {
  // Needs at least one stave, as it divides by the count. Three staves: 6 is not above 10, so 10 /
  // 3 * 3 * 2 = 18 bars, six per stave; six staves keep 12, two per stave.
  int max_bars = staves * 2;
  if (max_bars <= 10) max_bars = 10 / staves * staves * 2;
  return max_bars / staves;
}

// The events must tile their track's data: each ends past the one before and the last ends exactly
// at the data's size, so no byte is left over. Equal ticks are allowed, for delta times of 0.
void expect_whole_tracks(const MidiFile& file) {
  ASSERT_GE(file.Track_Count, 2);
  ASSERT_LE(file.Track_Count, kMaxMidiTracks);
  ASSERT_EQ(file.Tracks.size(), static_cast<std::size_t>(file.Track_Count));
  ASSERT_GE(file.Ticks_Per_Beat, 1);
  for (const MidiTrack& track : file.Tracks) {
    std::size_t end = 0;
    int64_t ticks = 0;
    for (const TrackEvent& event : track.Events) {
      ASSERT_GT(event.End_Offset, end);
      ASSERT_GE(event.Track_Ticks, ticks);
      ASSERT_LE(event.Data_Offset + event.Data_Length, event.End_Offset);
      end = event.End_Offset;
      ticks = event.Track_Ticks;
    }
    ASSERT_EQ(end, track.Track_Data.size());
  }
}

// The import's walk through the bar counting, with the table checked after every event.
void expect_sound_bar_table(const MidiFile& file) {
  // The conductor track has no stave, hence one less than the track count.
  const int per_page = bars_per_page(file.Track_Count - 1);
  ASSERT_EQ(check_bar_count(file, per_page), MidiRefusal::None);
  TempoMap map(file.Ticks_Per_Beat);
  int pages = 0;
  for (std::size_t t = 0; t < file.Tracks.size(); ++t) {
    map.start_track(static_cast<int>(t));
    for (const TrackEvent& event : file.Tracks[t].Events) {
      // Counting comes before applying, so the map is already at the event's bar when a tempo or
      // signature takes effect.
      map.count_bar(event.Track_Ticks);
      ASSERT_GE(map.Import_Bar(), 1);
      ASSERT_LE(map.Import_Bar(), std::min(map.last_bar(), kLastImportBar));
      map.apply(file.Tracks[t], event);
    }
    if (t == 0) pages = map.finish_conductor_track(per_page);
  }
  // Goes one page past the last: pages 0 to pages + 1 match the per_page * (pages + 2) bars stored
  // below, 40 when pages is 0 and a page has 20.
  for (int page = 0; page <= pages + 1; ++page) map.page_start_bar(page, per_page);
  const auto& bars = map.bars();
  for (std::size_t b = 1; b < bars.size(); ++b) ASSERT_GE(bars[b].StartTick, bars[b - 1].StartTick) << b;
  Table<BarInfo, 1> table;
  map.store(table, per_page * (pages + 2));
}

TEST(MidiRobustness, DamagedVariantsOfAGoodFileAreRefusedOrReadSoundly) {
  const std::vector<uint8_t> good = every_kind_of_event();
  ASSERT_EQ(read_midi_file(good).refusal, MidiRefusal::None);
  // The fixed seed lets a failing round be reached again by its number.
  std::mt19937 random(13);
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  int read_whole = 0;
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> bytes = good;
    // One to four changes; a cut can leave no bytes, and pick must not be given 0.
    for (std::size_t changes = 1 + pick(4); changes > 0 && !bytes.empty(); --changes) {
      const std::size_t at = pick(bytes.size());
      switch (pick(6)) {
        case 0:
          bytes[at] = static_cast<uint8_t>(random());
          break;
        case 1:
          bytes[at] ^= static_cast<uint8_t>(1u << pick(8));
          break;
        case 2:
          bytes.resize(at);
          break;
        case 3:
          bytes.insert(bytes.begin() + static_cast<long>(at), 1 + pick(8), static_cast<uint8_t>(random()));
          break;
        case 4:
          bytes.erase(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1 + pick(8))));
          break;
        default: {  // a huge length or delta time
          // As a variable-length number these bytes give 0x1FFFFFF, or 33554431; as a four-byte
          // length they exceed 2^31.
          const uint8_t huge[] = {0x8F, 0xFF, 0xFF, 0x7F};
          for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = pick(2) ? huge[i] : 0xFF;
        }
      }
    }
    const MidiFileRead read = read_midi_file(bytes);
    SCOPED_TRACE("round " + std::to_string(round));
    if (read.refusal != MidiRefusal::None) {
      ++refused;
      EXPECT_FALSE(midi_refusal_text(read.refusal).empty());
      continue;
    }
    ++read_whole;
    expect_whole_tracks(read.file);
    // A file that reads well may still be refused for its bar count, and its bar table is then not
    // walked.
    if (check_bar_count(read.file, bars_per_page(read.file.Track_Count - 1)) == MidiRefusal::None)
      expect_sound_bar_table(read.file);
    // A failed ASSERT leaves only the helper it stands in, so the loop has to stop here itself.
    if (testing::Test::HasFatalFailure()) return;
  }
  // Both roads are taken often enough to mean something.
  EXPECT_GT(read_whole, 400);
  EXPECT_GT(refused, 400);
}

}  // namespace
}  // namespace vellora
