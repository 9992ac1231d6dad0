#pragma once
// Standard MIDI Files written byte by byte for tests: a header and track chunks whose events are
// given as delta times and bytes. Nothing is checked, so damaged files are as easy as good ones.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vellora::test {

// A number as a variable-length quantity: seven bits a byte, most significant first.
inline std::vector<uint8_t> vlq(uint32_t value) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(value & 0x7F)};
  while (value >>= 7) bytes.insert(bytes.begin(), static_cast<uint8_t>(0x80 | (value & 0x7F)));
  return bytes;
}

class SmfTrack {
 public:
  // Bytes as they stand, with no delta time.
  SmfTrack& raw(std::initializer_list<uint8_t> bytes) {
    data.insert(data.end(), bytes);
    return *this;
  }
  // A delta time followed by the event's bytes.
  SmfTrack& at(uint32_t delta, std::initializer_list<uint8_t> bytes) {
    const auto d = vlq(delta);
    data.insert(data.end(), d.begin(), d.end());
    return raw(bytes);
  }
  SmfTrack& note_on(uint32_t delta, int channel, int key, int velocity) {
    return at(delta, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(key),
                      static_cast<uint8_t>(velocity)});
  }
  SmfTrack& note_off(uint32_t delta, int channel, int key) {
    return at(delta, {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(key), 0x40});
  }
  SmfTrack& tempo(uint32_t delta, uint32_t microseconds) {
    return at(delta, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microseconds >> 16),
                      static_cast<uint8_t>(microseconds >> 8), static_cast<uint8_t>(microseconds)});
  }
  // Numerator and the denominator's power of two, as the file holds them.
  SmfTrack& time_signature(uint32_t delta, int numerator, int power_of_two) {
    return at(delta, {0xFF, 0x58, 0x04, static_cast<uint8_t>(numerator), static_cast<uint8_t>(power_of_two),
                      0x18, 0x08});
  }
  SmfTrack& key_signature(uint32_t delta, int key) {
    return at(delta, {0xFF, 0x59, 0x02, static_cast<uint8_t>(key), 0x00});
  }
  // A text-like meta event (01 text, 03 track name, 05 lyric…).
  SmfTrack& text(uint32_t delta, uint8_t type, const std::string& text) {
    at(delta, {0xFF, type});
    const auto length = vlq(static_cast<uint32_t>(text.size()));
    data.insert(data.end(), length.begin(), length.end());
    data.insert(data.end(), text.begin(), text.end());
    return *this;
  }
  SmfTrack& end(uint32_t delta) { return at(delta, {0xFF, 0x2F, 0x00}); }

  std::vector<uint8_t> data;
  // The length written in the chunk header; the data's own length when not given.
  std::optional<uint32_t> stated_length;
  std::string id = "MTrk";
};

class SmfFile {
 public:
  explicit SmfFile(int file_format = 1, int ticks_per_crotchet = 480)
      : format(file_format), division(ticks_per_crotchet) {}

  SmfTrack& track() { return tracks.emplace_back(); }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    put32(out, header_length);
    put16(out, format);
    put16(out, declared_tracks.value_or(static_cast<int>(tracks.size())));
    put16(out, division);
    out.insert(out.end(), header_extra.begin(), header_extra.end());
    for (const SmfTrack& t : tracks) {
      out.insert(out.end(), t.id.begin(), t.id.end());
      put32(out, t.stated_length.value_or(static_cast<uint32_t>(t.data.size())));
      out.insert(out.end(), t.data.begin(), t.data.end());
    }
    return out;
  }

  int format;
  int division;
  std::optional<int> declared_tracks;
  uint32_t header_length = 6;
  std::vector<uint8_t> header_extra;  // bytes after the six the header always has
  std::deque<SmfTrack> tracks;

 private:
  static void put16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
  }
  static void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
  }
};

}  // namespace vellora::test
