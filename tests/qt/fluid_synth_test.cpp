// The built-in synthesizer rendered offline, with no audio driver, and the desktop's device list
// around it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "playback/midi_messages.h"
#include "qt/desktop_midi_output.h"
#include "qt/fluid_synth_output.h"

namespace vellora::qt {
namespace {

constexpr double kRate = 44100;

int frames(double seconds) { return static_cast<int>(seconds * kRate); }

double peak(const std::vector<float>& samples, size_t from = 0) {
  double most = 0;
  for (size_t i = from; i < samples.size(); ++i)
    most = std::max(most, std::fabs(static_cast<double>(samples[i])));
  return most;
}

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
  ASSERT_TRUE(synth.open(false, kRate));
  std::vector<float> left, right;
  ASSERT_TRUE(synth.render(left, right, frames(0.1)));
  EXPECT_LT(peak(left), 1e-4);
  const std::vector<float> on = crotchet(synth, 0);
  // The attack is over well before the end of the half second.
  EXPECT_GT(peak(on, static_cast<size_t>(frames(0.25))), 0.002);
  ASSERT_TRUE(synth.send(note_off(0, 60)));
  ASSERT_TRUE(synth.render(left, right, frames(3.0)));
  EXPECT_LT(peak(left, static_cast<size_t>(frames(2.5))), 1e-4);
  EXPECT_LT(peak(right, static_cast<size_t>(frames(2.5))), 1e-4);
}

TEST(FluidSynth, TwoProgramsSoundDifferent) {
  std::vector<std::vector<float>> sounds;
  for (int program : {0, 73}) {
    FluidSynthOutput synth;
    ASSERT_TRUE(synth.open(false, kRate));
    sounds.push_back(crotchet(synth, program));
  }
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
  for (int channel : {0, 5, 15}) ASSERT_TRUE(synth.send(note_on(channel, 64, 100)));
  std::vector<float> left, right;
  ASSERT_TRUE(synth.render(left, right, frames(0.3)));
  EXPECT_GT(peak(left), 0.002);
  ASSERT_TRUE(synth.all_notes_off());
  ASSERT_TRUE(synth.render(left, right, frames(3.0)));
  EXPECT_LT(peak(left, static_cast<size_t>(frames(2.5))), 1e-4);
}

TEST(DesktopMidiOutput, TheSynthesizerComesFirstAndAClosedPortRefusesEveryCall) {
  // The audio goes to no device: FluidSynth's file driver writes raw samples away.
  setenv("VELLORA_AUDIO_DRIVER", "file", 1);
  setenv("VELLORA_AUDIO_FILE", "/dev/null", 1);
  DesktopMidiOutput output;
  ASSERT_GE(output.device_count(), 1);
  EXPECT_EQ(output.device_name(0), "Built-in Synthesizer");
  EXPECT_EQ(output.device_name(output.device_count()), "");
  EXPECT_NE(output.short_message(note_on(0, 60, 100)), 0);
  EXPECT_NE(output.reset(), 0);
  EXPECT_NE(output.close(), 0);
  EXPECT_NE(output.open(output.device_count()), 0);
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
