#pragma once
// A sound being recorded into a RIFF WAVE file of 16-bit PCM samples. The file's sizes are made
// right after every piece written, so a reader that takes the file at any moment (or after the
// program was stopped) finds a whole WAVE file of everything written so far.

#include <cstdint>
#include <span>
#include <string>

namespace vellora::platform {

class WavFileWriter {
 public:
  WavFileWriter() = default;
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // Creates the file at `path` (or empties the one there) with no sound in it yet; false when it
  // cannot be written. A writer that is open closes its file first.
  bool open(const std::string& path, int channels, int sample_rate);
  bool is_open() const { return fd_ >= 0; }
  // Appends interleaved frames, whole frames only; false when the file took them not (a full disk,
  // or a file that would grow past the 4 GiB a WAVE file can describe), which leaves the file as it
  // was before.
  bool append(std::span<const int16_t> samples);
  void close();

  // The sound bytes written so far.
  uint32_t data_bytes() const { return data_bytes_; }

 private:
  bool write_at(int64_t offset, const void* bytes, std::size_t size);
  bool write_sizes();

  int fd_ = -1;
  int channels_ = 0;
  uint32_t data_bytes_ = 0;
};

}  // namespace vellora::platform
