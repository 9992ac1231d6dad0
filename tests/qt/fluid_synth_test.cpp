// The built-in synthesizer rendered offline, with no audio driver, and the desktop's device list
// around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/wav_file.h"
#include "playback/midi_messages.h"
#include "qt/desktop_midi_output.h"
#include "qt/fluid_synth_output.h"
#include "support/temp_folder.h"

namespace vellora::qt {
namespace {

// One rate serves both the synthesizer and the seconds-to-frames sum, so a place in the rendered
// buffers always means the same time as it did to the synthesizer.
constexpr double kRate = 44100;

// The fraction of a frame is cut off, not rounded: half a second is 22050 frames.
int frames(double seconds) { return static_cast<int>(seconds * kRate); }

// Takes the size of a sample whatever its sign. With `from` at or past the end nothing is compared
// and the result is 0, so callers must render more frames than they skip.
double peak(const std::vector<float>& samples, size_t from = 0) {
  double most = 0;
  for (size_t i = from; i < samples.size(); ++i)
    most = std::max(most, std::fabs(static_cast<double>(samples[i])));
  return most;
}

// Only the left channel is returned, and the note is left sounding: a caller that wants silence
// sends the note off itself. The checks are EXPECT because gtest's ASSERT cannot be used in a
// function that returns a value.
std::vector<float> crotchet(FluidSynthOutput& synth, int program) {
  EXPECT_TRUE(synth.send(program_change(0, program)));
  EXPECT_TRUE(synth.send(note_on(0, 60, 100)));
  std::vector<float> left, right;
  EXPECT_TRUE(synth.render(left, right, frames(0.5)));
  return left;
}

TEST(FluidSynth, ACrotchetSoundsWhileOnAndFallsSilentAfterItsRelease) {
  FluidSynthOutput synth;
  ASSERT_FALSE(FluidSynthOutput::sound_font().empty())
      << "a General MIDI sound font is installed (tools/setup.sh)";
  // With `false` the samples are drawn by `render`, so the length of sound is counted in frames
  // and does not depend on how fast the test runs.
  ASSERT_TRUE(synth.open(false, kRate));
  std::vector<float> left, right;
  // Silence before the first note shows that what is measured later comes from the note.
  ASSERT_TRUE(synth.render(left, right, frames(0.1)));
  EXPECT_LT(peak(left), 1e-4);
  const std::vector<float> on = crotchet(synth, 0);
  // The attack is over well before the end of the half second.
  EXPECT_GT(peak(on, static_cast<size_t>(frames(0.25))), 0.002);
  ASSERT_TRUE(synth.send(note_off(0, 60)));
  // Three seconds are rendered but only the last half second is judged, from frame 110250 on,
  // which leaves the release and any echo two and a half seconds to die away.
  ASSERT_TRUE(synth.render(left, right, frames(3.0)));
  EXPECT_LT(peak(left, static_cast<size_t>(frames(2.5))), 1e-4);
  EXPECT_LT(peak(right, static_cast<size_t>(frames(2.5))), 1e-4);
}

TEST(FluidSynth, TwoProgramsSoundDifferent) {
  std::vector<std::vector<float>> sounds;
  for (int program : {0, 73}) {
    // A new synthesizer for each program, since `crotchet` leaves its note on and the first would
    // otherwise sound through the second.
    FluidSynthOutput synth;
    ASSERT_TRUE(synth.open(false, kRate));
    sounds.push_back(crotchet(synth, program));
  }
  // The squared difference is measured against the energy of both sounds, so loudness alone does
  // not decide: equal sounds give 0, unrelated ones about 1. The energy must be above 0 before it
  // divides.
  double difference = 0;
  double energy = 0;
  for (size_t i = 0; i < sounds[0].size(); ++i) {
    difference += std::pow(sounds[0][i] - sounds[1][i], 2);
    energy += std::pow(sounds[0][i], 2) + std::pow(sounds[1][i], 2);
  }
  ASSERT_GT(energy, 0);
  EXPECT_GT(difference / energy, 0.2);
}

TEST(FluidSynth, AllNotesOffSilencesEveryChannel) {
  FluidSynthOutput synth;
  ASSERT_TRUE(synth.open(false, kRate));
  // The first and last of the sixteen MIDI channels and one between them, none of which gets a
  // note off of its own.
  for (int channel : {0, 5, 15}) ASSERT_TRUE(synth.send(note_on(channel, 64, 100)));
  std::vector<float> left, right;
  ASSERT_TRUE(synth.render(left, right, frames(0.3)));
  EXPECT_GT(peak(left), 0.002);
  ASSERT_TRUE(synth.all_notes_off());
  ASSERT_TRUE(synth.render(left, right, frames(3.0)));
  EXPECT_LT(peak(left, static_cast<size_t>(frames(2.5))), 1e-4);
}

// Whether any sample from frame `from` on is not silence.
bool sounds_from(const platform::WavSound& sound, int64_t from) {
  // Frames become bytes here: with two channels of 16 bits a frame is 4 bytes, so frame 100 starts
  // at byte 400. The start is held to the end of the samples below, where an empty range counts as
  // silence. A zero byte means silence in 16-bit samples, not in 8-bit ones.
  const auto start = static_cast<size_t>(from * sound.frame_bytes());
  return std::any_of(
      sound.samples.begin() + static_cast<std::ptrdiff_t>(std::min(start, sound.samples.size())),
      sound.samples.end(), [](uint8_t b) { return b != 0; });
}

// The "file" driver plays into one WAVE file as a sound device would, in time: what every opening
// played goes on at the end of the same file, which is a whole WAVE file whenever it is read.
TEST(FluidSynth, TheFileDriverRecordsEveryOpeningIntoOneWaveFile) {
  test::TempFolder folder;
  const std::string path = (folder.path / "played.wav").string();
  setenv("VELLORA_AUDIO_DRIVER", "file", 1);
  setenv("VELLORA_AUDIO_FILE", path.c_str(), 1);
  {
    // One synthesizer lives through both openings, and the block ends it before the variables are
    // unset and the folder is removed.
    FluidSynthOutput synth;
    int64_t frames_before = 0;
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      // The clock starts before the opening and is read after the closing, so the time measured
      // covers all the driver could have played.
      const auto opened = std::chrono::steady_clock::now();
      ASSERT_TRUE(synth.open(true, kRate));
      ASSERT_TRUE(synth.send(note_on(0, 60 + 7 * opening, 100)));
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      synth.close();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
      const platform::WavReading reading = platform::read_wav_file(path);
      ASSERT_TRUE(reading.sound) << reading.fault;
      const platform::WavSound& sound = *reading.sound;
      EXPECT_EQ(sound.channels, 2);
      EXPECT_EQ(sound.sample_rate, 44100);
      EXPECT_EQ(sound.bits, 16);
      // This opening's sound follows the last one's, played no faster than time passed.
      EXPECT_GT(sound.frames(), frames_before);
      // The allowance of 0.05 seconds is 2205 frames: an opening that took 0.45 seconds may add
      // about 22050.
      EXPECT_LE(sound.frames() - frames_before, static_cast<int64_t>((seconds + 0.05) * kRate));
      EXPECT_TRUE(sounds_from(sound, frames_before)) << "opening " << opening << " left no sound";
      frames_before = sound.frames();
    }
  }
  unsetenv("VELLORA_AUDIO_DRIVER");
  unsetenv("VELLORA_AUDIO_FILE");
}

TEST(DesktopMidiOutput, TheSynthesizerComesFirstAndAClosedPortRefusesEveryCall) {
  // The audio goes to no device: the file driver writes its samples away.
  setenv("VELLORA_AUDIO_DRIVER", "file", 1);
  setenv("VELLORA_AUDIO_FILE", "/dev/null", 1);
  DesktopMidiOutput output;
  ASSERT_GE(output.device_count(), 1);
  EXPECT_EQ(output.device_name(0), "Built-in Synthesizer");
  // Devices are numbered from 0, so the count itself is the first number that names none.
  EXPECT_EQ(output.device_name(output.device_count()), "");
  // Zero is success in these calls. Nothing has been opened yet, so each of them must give
  // something else.
  EXPECT_NE(output.short_message(note_on(0, 60, 100)), 0);
  EXPECT_NE(output.reset(), 0);
  EXPECT_NE(output.close(), 0);
  EXPECT_NE(output.open(output.device_count()), 0);
  // Device -1 opens as well as 0. Both turns use the same object, so the second also shows that a
  // closed port can be opened again.
  for (int device : {-1, 0}) {
    SCOPED_TRACE(device);
    ASSERT_EQ(output.open(device), 0);
    EXPECT_EQ(output.short_message(program_change(0, 0)), 0);
    EXPECT_EQ(output.short_message(note_on(0, 60, 100)), 0);
    EXPECT_EQ(output.reset(), 0);
    EXPECT_EQ(output.close(), 0);
    EXPECT_NE(output.short_message(note_off(0, 60)), 0);
  }
  unsetenv("VELLORA_AUDIO_DRIVER");
  unsetenv("VELLORA_AUDIO_FILE");
}

}  // namespace
}  // namespace vellora::qt
