#pragma once
// The sound files the program plays at start and at exit: RIFF WAVE files of plain PCM samples.
// The files lie in the program's data folder, but a file there may be damaged or replaced, so
// every size a file declares is checked against the bytes it has before anything is taken from it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vellora::platform {

struct WavSound {
  int channels = 0;
  int sample_rate = 0;           // frames per second
  int bits = 0;                  // 8 (unsigned), 16, 24 or 32 (signed), little-endian
  std::vector<uint8_t> samples;  // interleaved frames, whole frames only

  int frame_bytes() const { return channels * (bits / 8); }
  int64_t frames() const { return static_cast<int64_t>(samples.size()) / frame_bytes(); }
  double seconds() const { return static_cast<double>(frames()) / sample_rate; }
};

// The sound a file holds, or in `fault` why it holds none a player can use.
struct WavReading {
  std::optional<WavSound> sound;
  std::string fault;
};

// The largest sound file read: a few seconds of sound are a few hundred kilobytes.
inline constexpr std::uintmax_t kMaxWavFileBytes = 16u << 20;

WavReading read_wav(std::span<const uint8_t> bytes);

// A missing or unreadable file, or one larger than kMaxWavFileBytes (refused unread), has a fault.
WavReading read_wav_file(const std::string& path);

}  // namespace vellora::platform
