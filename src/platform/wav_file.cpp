/*
 * Parses a RIFF WAVE image held in memory into PCM samples, or into the words saying why it has
 * none to give. read_wav_file reads the file under a size cap and hands the bytes to read_wav,
 * which walks the chunks, has read_format check the format and copies the sound out. The format
 * and data chunks may come in either order, because the sound is cut into frames only after the
 * walk.
 */
#include "platform/wav_file.h"

#include <string_view>

#include "base/file_bytes.h"

namespace vellora::platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// Neither reader checks bounds: the caller must know that the two bytes here, or the four of le32,
// lie inside the span.
uint16_t le16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
uint32_t le32(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
bool tag_is(std::span<const uint8_t> b, std::size_t at, std::string_view tag) {
  return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

WavReading refused(std::string fault) { return WavReading{std::nullopt, std::move(fault)}; }

// The "fmt " chunk's body into `sound`; the fault when it describes no plain PCM a player takes.
std::string read_format(std::span<const uint8_t> body, WavSound& sound) {
  if (body.size() < 16) return "the format chunk is too short";
  if (le16(body, 0) != kFormatPcm) return "the samples are not plain PCM";
  sound.channels = le16(body, 2);
  const uint32_t rate = le32(body, 4);
  const uint32_t byte_rate = le32(body, 8);
  const uint16_t block_align = le16(body, 12);
  sound.bits = le16(body, 14);
  if (sound.channels < 1 || sound.channels > kMaxChannels) return "the channel count is out of range";
  if (rate < kMinRate || rate > kMaxRate) return "the sample rate is out of range";
  sound.sample_rate = static_cast<int>(rate);
  if (sound.bits != 8 && sound.bits != 16 && sound.bits != 24 && sound.bits != 32)
    return "the sample size is not 8, 16, 24 or 32 bits";
  // Both derived fields must agree: 2 channels of 16 bits at 44100 need a frame of 4 bytes and
  // 176400 bytes a second. The range checks above keep the product well inside 32 bits.
  if (block_align != sound.frame_bytes() || byte_rate != rate * block_align)
    return "the frame size disagrees with the format";
  return {};
}

}  // namespace

WavReading read_wav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !tag_is(bytes, 0, "RIFF") || !tag_is(bytes, 8, "WAVE"))
    return refused("not a RIFF WAVE file");
  // The RIFF size counts from the form type on; a file may carry bytes past it, never fewer.
  const uint64_t riff_end = uint64_t{le32(bytes, 4)} + 8;
  // The end is a 64-bit sum, so a declared size near 4 GiB cannot wrap round to a small one and
  // pass.
  if (riff_end > bytes.size()) return refused("the file is shorter than its header says");

  WavSound sound;
  bool have_format = false;
  std::optional<std::span<const uint8_t>> data;
  uint64_t at = 12;
  while (at + 8 <= riff_end) {
    const uint64_t size = le32(bytes, at + 4);
    const uint64_t body = at + 8;
    // The loop condition keeps body at or below riff_end, so the subtraction cannot wrap; adding
    // size to body is left until it is known to fit.
    if (size > riff_end - body) return refused("a chunk runs past the end of the file");
    const std::span<const uint8_t> chunk = bytes.subspan(body, size);
    if (tag_is(bytes, at, "fmt ")) {
      if (have_format) return refused("the file has two format chunks");
      if (std::string fault = read_format(chunk, sound); !fault.empty()) return refused(fault);
      have_format = true;
    } else if (tag_is(bytes, at, "data")) {
      if (data) return refused("the file has two data chunks");
      data = chunk;
    }
    // Chunks start at even offsets: an odd-sized chunk is followed by a pad byte.
    at = body + size + (size & 1);
  }
  if (!have_format) return refused("the file has no format chunk");
  if (!data) return refused("the file has no data chunk");
  // An accepted format has at least one channel of 8 bits, so the divisor is never zero. A
  // trailing part frame is dropped: 10 bytes of 4-byte frames keep 8.
  const std::size_t whole = data->size() - data->size() % static_cast<std::size_t>(sound.frame_bytes());
  if (whole == 0) return refused("the file holds no sound");
  sound.samples.assign(data->begin(), data->begin() + static_cast<std::ptrdiff_t>(whole));
  return WavReading{std::move(sound), {}};
}

WavReading read_wav_file(const std::string& path) {
  const FileBytes file = read_file_bytes(path, {.max_bytes = kMaxWavFileBytes});
  if (file.refusal == FileRefusal::TooLarge) return refused("the file is too large for a sound");
  if (file.refusal != FileRefusal::None) return refused("the file cannot be read");
  return read_wav(file.bytes);
}

}  // namespace vellora::platform
