/*
 * Builds WAVE files byte by byte in memory and checks what read_wav and read_wav_file make of
 * them. format_chunk() and data_chunk() produce chunks through chunk(), and wave() joins them
 * behind a RIFF header; sizes can be declared falsely to make damaged files. A reading either
 * holds a sound or names a fault, and the tests check both sides. The last tests go through real
 * files, including the program's own two sounds.
 */
#include "platform/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/program_files.h"
#include "support/temp_folder.h"

namespace vellora::platform {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends by growing first: gcc 12 takes inserts into an empty vector for overflows.
void put_bytes(Bytes& b, const uint8_t* from, std::size_t n) {
  const std::size_t at = b.size();
  b.resize(at + n);
  for (std::size_t i = 0; i < n; ++i) b[at + i] = from[i];
}
// Writes the low byte first whatever the machine's own byte order: 0x1234 becomes 34 12. Bits
// above the sixteenth are dropped.
void put16(Bytes& b, uint32_t v) {
  const uint8_t le[] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  put_bytes(b, le, 2);
}
void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Copies exactly four characters and no terminator, so a shorter name needs padding with spaces,
// as in "fmt ".
void put_tag(Bytes& b, const char* tag) { put_bytes(b, reinterpret_cast<const uint8_t*>(tag), 4); }

// The defaults describe a valid mono 16-bit format, so a case names only the fields it changes and
// any fault comes from those.
struct Format {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  int block_align = -1;  // -1: the right one
  uint32_t size = 16;    // the chunk's declared size
};

// The declared size leaves out the pad byte: a body of 5 bytes declares 5 but takes 8 + 6 = 14
// bytes in the file. The body is written whole whatever size is declared. The parameter is 64 bits
// wide so that 0xFFFFFFFF stays a real size and is not taken for the -1 that means the true one.
Bytes chunk(const char* tag, const Bytes& body, int64_t declared = -1) {
  Bytes b;
  put_tag(b, tag);
  put32(b, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
  put_bytes(b, body.data(), body.size());
  if (body.size() % 2) b.resize(b.size() + 1);
  return b;
}

Bytes format_chunk(const Format& f) {
  Bytes body;
  // The frame size is channels times whole bytes per sample: two channels of 24 bits give 2 * 3 =
  // 6. The division rounds down, so 12 bits count as one byte here.
  const uint16_t align = f.block_align < 0 ? static_cast<uint16_t>(f.channels * (f.bits / 8))
                                           : static_cast<uint16_t>(f.block_align);
  put16(body, f.tag);
  put16(body, f.channels);
  put32(body, f.rate);
  put32(body, f.rate * align);
  put16(body, align);
  put16(body, f.bits);
  body.resize(f.size < 16 ? f.size : body.size());
  return chunk("fmt ", body);
}

Bytes data_chunk(std::size_t bytes, int64_t declared = -1) {
  Bytes body(bytes);
  // Each byte holds its own position, wrapping after 255, so a sample read from the wrong offset
  // shows up as a wrong value.
  for (std::size_t i = 0; i < bytes; ++i) body[i] = static_cast<uint8_t>(i);
  return chunk("data", body, declared);
}

// A RIFF WAVE file of the chunks given, its RIFF size right unless `riff_size` says otherwise.
Bytes wave(const std::vector<Bytes>& chunks, int64_t riff_size = -1) {
  Bytes b;
  put_tag(b, "RIFF");
  // Holds the place of the RIFF size, which is known only once all chunks are in.
  put32(b, 0);
  put_tag(b, "WAVE");
  for (const Bytes& c : chunks) put_bytes(b, c.data(), c.size());
  // The RIFF size does not count the tag and the size field themselves, hence the 8 taken off.
  const uint32_t size =
      riff_size < 0 ? static_cast<uint32_t>(b.size() - 8) : static_cast<uint32_t>(riff_size);
  for (int i = 0; i < 4; ++i) b[4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(size >> (8 * i));
  return b;
}

TEST(WavFile, ReadsPlainPcmWhateverChunksStandAround) {
  const Bytes list = chunk("LIST", Bytes(5, 'x'));  // odd size: a pad byte follows
  struct Case {
    const char* name;
    Bytes file;
    int channels, rate, bits;
    std::size_t sample_bytes;
  };
  // In the last case a frame is 2 * 3 = 6 bytes, so of 14 bytes two frames, 12 bytes, are kept.
  const Case cases[] = {
      {"mono 16-bit", wave({format_chunk({}), data_chunk(200)}), 1, 8000, 16, 200},
      {"stereo 8-bit", wave({format_chunk({.channels = 2, .rate = 22050, .bits = 8}), data_chunk(10)}), 2,
       22050, 8, 10},
      {"other chunks before, between and after", wave({list, format_chunk({}), list, data_chunk(6), list}), 1,
       8000, 16, 6},
      {"a longer format chunk", wave({format_chunk({.size = 18}), data_chunk(4)}), 1, 8000, 16, 4},
      {"bytes after the RIFF form",
       [&] {
         Bytes b = wave({format_chunk({}), data_chunk(4)});
         // Added after wave() has set the RIFF size, so these bytes lie outside the form and must
         // not be read as a chunk.
         b.insert(b.end(), 7, 0xEE);
         return b;
       }(),
       1, 8000, 16, 4},
      {"a part frame at the end is dropped",
       wave({format_chunk({.channels = 2, .bits = 24}), data_chunk(14)}), 2, 8000, 24, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WavReading r = read_wav(c.file);
    ASSERT_TRUE(r.sound) << r.fault;
    EXPECT_EQ(r.sound->channels, c.channels);
    EXPECT_EQ(r.sound->sample_rate, c.rate);
    EXPECT_EQ(r.sound->bits, c.bits);
    ASSERT_EQ(r.sound->samples.size(), c.sample_bytes);
    // The values count up from 0 only if reading began at the first byte of the data chunk, and
    // they must come through unconverted at every sample size.
    for (std::size_t i = 0; i < c.sample_bytes; ++i) ASSERT_EQ(r.sound->samples[i], static_cast<uint8_t>(i));
  }
}

TEST(WavFile, SecondsFollowFramesAndRate) {
  // A frame is two channels of two bytes, so 8000 bytes are 2000 frames, and at 8000 frames a
  // second that is a quarter of a second.
  const WavReading r = read_wav(wave({format_chunk({.channels = 2, .rate = 8000}), data_chunk(8000)}));
  ASSERT_TRUE(r.sound);
  EXPECT_EQ(r.sound->frames(), 2000);
  EXPECT_DOUBLE_EQ(r.sound->seconds(), 0.25);
}

TEST(WavFile, RefusesDamagedAndForeignFiles) {
  // This file is 60 bytes long: 12 of header, 24 of format chunk and 24 of data chunk. Its RIFF
  // size is therefore 52, and the case that declares 60 claims 8 bytes too many.
  const Bytes good = wave({format_chunk({}), data_chunk(16)});
  // Changes one byte in a copy. Offset 0 is the first letter of RIFF and offset 8 the first letter
  // of WAVE.
  const auto changed = [&](std::size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  const std::string not_wave = "not a RIFF WAVE file";
  const std::string short_file = "the file is shorter than its header says";
  const std::string chunk_past_end = "a chunk runs past the end of the file";
  const std::string not_pcm = "the samples are not plain PCM";
  const std::string channels = "the channel count is out of range";
  const std::string rate = "the sample rate is out of range";
  struct Case {
    const char* name;
    Bytes file;
    std::string fault;
  };
  // Each file is meant to break one rule. Nine channels get 18 bytes, one whole frame, so that
  // only the count is at fault; a data size of 17 over 16 bytes reaches one byte past the end; and
  // 3 bytes are less than one stereo frame of 4.
  const Case cases[] = {
      {"empty", {}, not_wave},
      {"header cut short", Bytes(good.begin(), good.begin() + 10), not_wave},
      {"not RIFF", changed(0, 'X'), not_wave},
      {"not WAVE", changed(8, 'A'), not_wave},
      {"cut inside the data", Bytes(good.begin(), good.end() - 3), short_file},
      {"RIFF size past the end", wave({format_chunk({}), data_chunk(16)}, static_cast<int64_t>(good.size())),
       short_file},
      {"data size past the end", wave({format_chunk({}), data_chunk(16, 17)}), chunk_past_end},
      {"data size of 4 GiB", wave({format_chunk({}), data_chunk(16, 0xFFFFFFFF)}), chunk_past_end},
      {"no format", wave({data_chunk(16)}), "the file has no format chunk"},
      {"no data", wave({format_chunk({})}), "the file has no data chunk"},
      {"two format chunks", wave({format_chunk({}), format_chunk({}), data_chunk(16)}),
       "the file has two format chunks"},
      {"two data chunks", wave({format_chunk({}), data_chunk(16), data_chunk(16)}),
       "the file has two data chunks"},
      {"format too short", wave({format_chunk({.size = 14}), data_chunk(16)}),
       "the format chunk is too short"},
      {"IEEE float", wave({format_chunk({.tag = 3, .bits = 32}), data_chunk(16)}), not_pcm},
      {"extensible", wave({format_chunk({.tag = 0xFFFE}), data_chunk(16)}), not_pcm},
      {"no channels", wave({format_chunk({.channels = 0}), data_chunk(16)}), channels},
      {"nine channels", wave({format_chunk({.channels = 9}), data_chunk(18)}), channels},
      {"rate 0", wave({format_chunk({.rate = 0}), data_chunk(16)}), rate},
      {"rate too high", wave({format_chunk({.rate = 400000}), data_chunk(16)}), rate},
      {"12-bit samples", wave({format_chunk({.bits = 12}), data_chunk(16)}),
       "the sample size is not 8, 16, 24 or 32 bits"},
      {"frame size disagrees", wave({format_chunk({.block_align = 4}), data_chunk(16)}),
       "the frame size disagrees with the format"},
      {"no whole frame", wave({format_chunk({.channels = 2}), data_chunk(3)}), "the file holds no sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WavReading r = read_wav(c.file);
    EXPECT_FALSE(r.sound);
    // The exact text shows which check refused the file, not merely that one did.
    EXPECT_EQ(r.fault, c.fault);
  }
}

TEST(WavFile, FilesAreReadWholeOrRefusedUnread) {
  test::TempFolder folder;
  const Bytes good = wave({format_chunk({}), data_chunk(16)});
  const auto write = [&](const std::string& name, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is returned.
    std::ofstream(folder.path / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (folder.path / name).string();
  };
  EXPECT_TRUE(read_wav_file(write("good.wav", good)).sound);
  EXPECT_FALSE(read_wav_file((folder.path / "missing.wav").string()).sound);
  EXPECT_FALSE(read_wav_file(folder.path.string()).sound);  // a folder, not a file
  // A file past the size limit is refused by its size, whatever it holds.
  const std::string large = write("large.wav", good);
  // One byte over the limit. The header still describes the short sound, and bytes after the RIFF
  // form are otherwise accepted, so only the size can cause the refusal.
  std::filesystem::resize_file(large, kMaxWavFileBytes + 1);
  const WavReading r = read_wav_file(large);
  EXPECT_FALSE(r.sound);
  EXPECT_NE(r.fault.find("too large"), std::string::npos);
}

// The sounds the build makes are what a player takes: short 16-bit mono chimes.
TEST(WavFile, TheProgramsStartAndEndSoundsAreShortPcmChimes) {
  for (const char* name : {kStartSoundFile, kEndSoundFile}) {
    SCOPED_TRACE(name);
    // The sounds must already be in the folder that a default ProgramFiles names. If the first
    // cannot be read, the test ends there and the second is not tried.
    const WavReading r = read_wav_file((ProgramFiles{}.sounds / name).string());
    ASSERT_TRUE(r.sound) << r.fault;
    EXPECT_EQ(r.sound->channels, 1);
    EXPECT_EQ(r.sound->bits, 16);
    EXPECT_GT(r.sound->seconds(), 0.2);
    EXPECT_LT(r.sound->seconds(), 1.0);
  }
}

}  // namespace
}  // namespace vellora::platform
