// The start and end sounds' reader on any bytes: a file is refused with a reason, or its samples
// are whole frames of a format a player takes, copied from inside the file.

#include <algorithm>

#include "support/fuzz/fuzz_session.h"
#include "platform/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vellora;
  const platform::WavReading r = platform::read_wav(std::span<const uint8_t>(data, size));
  if (!r.sound) {
    if (r.fault.empty()) fuzz::finding("a refused sound file has no reason");
    return 0;
  }
  const platform::WavSound& s = *r.sound;
  if (s.channels < 1 || s.channels > 8 || s.sample_rate < 1000 || s.sample_rate > 384000)
    fuzz::finding("a sound taken with a channel count or rate out of range");
  if (s.bits != 8 && s.bits != 16 && s.bits != 24 && s.bits != 32)
    fuzz::finding("a sound taken with a sample size a player does not take");
  if (s.samples.empty() || s.samples.size() % static_cast<std::size_t>(s.frame_bytes()) != 0)
    fuzz::finding("a sound taken without whole frames");
  if (std::search(data, data + size, s.samples.begin(), s.samples.end()) == data + size)
    fuzz::finding("the samples are not the file's bytes");
  return 0;
}
