#pragma once
// A deterministic Standard MIDI File for the benchmarks: a conductor track (4/4, a key and a tempo
// change every 100 bars) and `note_tracks` tracks of `bars` bars each. Every bar of a track has
// crotchets, a quaver pair and a rest, rising and falling around the track's own register.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/smf_builder.h"

namespace vellora::bench {

inline std::vector<uint8_t> generated_piece(int note_tracks, int bars) {
  constexpr uint32_t kCrotchet = 480;
  test::SmfFile file(1, kCrotchet);
  test::SmfTrack& conductor = file.track();
  conductor.time_signature(0, 4, 2).tempo(0, 500000);
  for (int bar = 100; bar < bars; bar += 100)
    conductor.key_signature(100 * 4 * kCrotchet, (bar / 100) % 5)
        .tempo(0, 400000 + static_cast<uint32_t>(bar) * 10);
  conductor.end(4 * kCrotchet);
  for (int t = 0; t < note_tracks; ++t) {
    test::SmfTrack& track = file.track();
    track.text(0, 0x03, "Part").at(0, {static_cast<uint8_t>(0xC0 | t), static_cast<uint8_t>(t * 7)});
    for (int bar = 0; bar < bars; ++bar) {
      const int base = 40 + t * 3 + bar % 7;
      track.note_on(0, t, base, 80).note_off(kCrotchet, t, base);
      track.note_on(0, t, base + 4, 80).note_off(kCrotchet, t, base + 4);
      track.note_on(0, t, base + 7, 80).note_off(kCrotchet / 2, t, base + 7);
      track.note_on(0, t, base + 5, 80).note_off(kCrotchet / 2, t, base + 5);
      track.note_on(kCrotchet, t, base + 12, 80).note_off(0, t, base + 12);
    }
    track.end(0);
  }
  return file.bytes();
}

// Writes the piece to a file; false when it cannot be written.
inline bool write_generated_piece(const std::string& path, int note_tracks, int bars) {
  const std::vector<uint8_t> bytes = generated_piece(note_tracks, bars);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace vellora::bench
