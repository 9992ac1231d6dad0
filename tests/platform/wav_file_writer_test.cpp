#include "platform/wav_file_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wav_file.h"
#include "support/temp_folder.h"

namespace vellora::platform {
namespace {

// The samples a file read back holds, as 16-bit values.
std::vector<int16_t> samples_of(const WavSound& sound) {
  std::vector<int16_t> values;
  for (size_t i = 0; i + 1 < sound.samples.size(); i += 2)
    values.push_back(static_cast<int16_t>(sound.samples[i] | sound.samples[i + 1] << 8));
  return values;
}

// After every piece appended the file reads back whole, with everything appended so far.
TEST(WavFileWriter, EveryAppendLeavesAWholeFileOfAllWrittenSoFar) {
  test::TempFolder folder;
  const std::string path = (folder.path / "sound.wav").string();
  WavFileWriter writer;
  ASSERT_TRUE(writer.open(path, 2, 22050));
  // Nothing played yet: a file with an empty data chunk, which holds no sound to play.
  EXPECT_EQ(read_wav_file(path).fault, "the file holds no sound");

  std::vector<int16_t> all;
  const std::vector<std::vector<int16_t>> pieces = {
      {1, -1, 300, -300}, {32767, -32768}, {7, 8, 9, 10, 11, 12}};
  for (const std::vector<int16_t>& piece : pieces) {
    ASSERT_TRUE(writer.append(piece));
    all.insert(all.end(), piece.begin(), piece.end());
    const WavReading reading = read_wav_file(path);
    ASSERT_TRUE(reading.sound) << reading.fault;
    EXPECT_EQ(reading.sound->channels, 2);
    EXPECT_EQ(reading.sound->sample_rate, 22050);
    EXPECT_EQ(reading.sound->bits, 16);
    EXPECT_EQ(samples_of(*reading.sound), all);
  }
  EXPECT_EQ(writer.data_bytes(), all.size() * 2);
  writer.close();
  EXPECT_EQ(samples_of(*read_wav_file(path).sound), all);
}

// Only whole frames go in; opening again starts a new, empty file.
TEST(WavFileWriter, TakesWholeFramesAndStartsAfreshWhenOpenedAgain) {
  test::TempFolder folder;
  const std::string path = (folder.path / "sound.wav").string();
  WavFileWriter writer;
  ASSERT_TRUE(writer.open(path, 2, 8000));
  ASSERT_TRUE(writer.append(std::vector<int16_t>{5, 6, 7}));  // the half frame is left out
  EXPECT_EQ(samples_of(*read_wav_file(path).sound), (std::vector<int16_t>{5, 6}));
  ASSERT_TRUE(writer.open(path, 1, 8000));
  ASSERT_TRUE(writer.append(std::vector<int16_t>{9}));
  EXPECT_EQ(samples_of(*read_wav_file(path).sound), (std::vector<int16_t>{9}));
}

TEST(WavFileWriter, AFileThatCannotBeMadeIsRefused) {
  test::TempFolder folder;
  WavFileWriter writer;
  EXPECT_FALSE(writer.open((folder.path / "missing" / "sound.wav").string(), 2, 44100));
  EXPECT_FALSE(writer.is_open());
  EXPECT_FALSE(writer.append(std::vector<int16_t>{1, 2}));
  EXPECT_FALSE(writer.open((folder.path / "sound.wav").string(), 0, 44100));
}

}  // namespace
}  // namespace vellora::platform
