/*
 * Records 16-bit PCM into a WAVE file that can be read after each successful append. open writes a
 * header that declares no sound; append puts samples after the sound counted in data_bytes_, and
 * only then are the two size fields rewritten. Writes name their offset, so going back to the
 * header does not disturb where the next samples go.
 */
#include "platform/wav_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>

namespace vellora::platform {

namespace {

constexpr int64_t kHeaderBytes = 44;
// The RIFF size counts 36 header bytes besides the sound; both sizes are 32-bit.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - 36;

void put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void put32(uint8_t* at, uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

// For 2 channels at 44100 the frame is 4 bytes and the byte rate 176400. The sizes start at 36 and
// 0, the values write_sizes would give for no sound.
std::array<uint8_t, kHeaderBytes> header(int channels, int sample_rate) {
  std::array<uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  const auto block = static_cast<uint32_t>(channels * 2);
  put32(&h[16], 16);  // the format chunk's size
  put16(&h[20], 1);   // plain PCM
  put16(&h[22], static_cast<uint32_t>(channels));
  put32(&h[24], static_cast<uint32_t>(sample_rate));
  put32(&h[28], static_cast<uint32_t>(sample_rate) * block);
  put16(&h[32], block);
  put16(&h[34], 16);
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  put32(&h[4], 36);
  put32(&h[40], 0);
  return h;
}

}  // namespace

WavFileWriter::~WavFileWriter() { close(); }

bool WavFileWriter::open(const std::string& path, int channels, int sample_rate) {
  close();
  // append divides by the channel count, so zero must not get past here.
  if (channels < 1 || sample_rate < 1) return false;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return false;
  channels_ = channels;
  data_bytes_ = 0;
  const std::array<uint8_t, kHeaderBytes> h = header(channels, sample_rate);
  if (!write_at(0, h.data(), h.size())) {
    close();
    return false;
  }
  return true;
}

bool WavFileWriter::append(std::span<const int16_t> samples) {
  if (fd_ < 0) return false;
  // Samples short of a frame are dropped, not kept for the next call: 5 samples in stereo write 4.
  const std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels_);
  if (whole == 0) return true;
  const uint64_t bytes = whole * 2;
  if (data_bytes_ + bytes > kMaxDataBytes) return false;
  // The samples go little-endian whatever the machine's own order.
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < whole; ++i) {
    const auto v = static_cast<uint16_t>(samples[i]);
    out[2 * i] = static_cast<char>(v & 0xFF);
    out[2 * i + 1] = static_cast<char>(v >> 8);
  }
  // The sizes in the header still describe the old sound here, and data_bytes_ moves only on
  // success, so after a failure the next append writes over the same place.
  if (!write_at(kHeaderBytes + data_bytes_, out.data(), out.size())) return false;
  data_bytes_ += static_cast<uint32_t>(bytes);
  return write_sizes();
}

void WavFileWriter::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool WavFileWriter::write_at(int64_t offset, const void* bytes, std::size_t size) {
  const auto* from = static_cast<const char*>(bytes);
  std::size_t done = 0;
  // pwrite may take fewer bytes than asked or be interrupted by a signal; the loop goes on from
  // what was done.
  while (done < size) {
    const ssize_t n =
        ::pwrite(fd_, from + done, size - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WavFileWriter::write_sizes() {
  uint8_t riff[4];
  uint8_t data[4];
  put32(riff, data_bytes_ + 36);
  put32(data, data_bytes_);
  return write_at(4, riff, sizeof riff) && write_at(40, data, sizeof data);
}

}  // namespace vellora::platform
