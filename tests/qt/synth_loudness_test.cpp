// How loud the built-in synthesizer plays: the fixtures as the program plays them (the messages the
// playback sends, at the times it sends them, rendered by the synthesizer as it opens for the
// program), and the densest music it can be given, through each way its sound goes out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_session.h"
#include "generated_piece.h"
#include "platform/wav_file.h"
#include "playback/midi_messages.h"
#include "qt/fluid_synth_output.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora::qt {
namespace {

constexpr double kRenderRate = 44100;
const double kCeilingDbfs = 20 * std::log10(PeakLimiter::kCeiling);

double dbfs(double peak) { return 20 * std::log10(std::max(peak, 1e-9)); }

// What the synthesizer plays for a piece: its peak in dB below full scale, and how many of its
// samples (either channel) there are and how many of them stand at the limiter's ceiling.
struct Played {
  double peak_dbfs = 0;
  long long samples = 0;
  long long at_ceiling = 0;
};

// The piece opened and played from its first page with every stave sounding, as Play does.
Played played(const std::filesystem::path& piece) {
  batch::BatchSession session;
  std::ostringstream out, errors;
  if (!session.run({"open", piece.string()}, out, errors)) {
    ADD_FAILURE() << piece << ": " << errors.str();
    return {};
  }
  test::TestApp& t = session.app();
  test::ready_to_play_every_stave(t);
  t.app.main_frame.play_button.click();
  const std::vector<uint32_t>& messages = t.fakes.midi.messages;
  if (messages.empty()) {
    ADD_FAILURE() << piece << " played nothing";
    return {};
  }

  FluidSynthOutput synth;
  if (!synth.open(false, kRenderRate)) {
    ADD_FAILURE() << "the synthesizer does not open (tools/setup.sh installs its sound font)";
    return {};
  }
  const double per_frame = kRenderRate / static_cast<double>(t.fakes.clock.frequency());
  const int64_t start = t.fakes.midi.sent_at.front();
  double peak = 0;
  Played heard;
  int64_t rendered = 0;  // frames
  std::vector<float> left, right;
  auto render_until = [&](int64_t frame) {
    while (rendered < frame) {
      const int frames = static_cast<int>(std::min<int64_t>(frame - rendered, 4096));
      if (!synth.render(left, right, frames)) return;
      for (const std::vector<float>* channel : {&left, &right})
        for (float sample : *channel) {
          peak = std::max(peak, std::fabs(static_cast<double>(sample)));
          if (std::fabs(sample) >= PeakLimiter::kCeiling * 0.9999f) ++heard.at_ceiling;
        }
      heard.samples += 2LL * frames;
      rendered += frames;
    }
  };
  for (std::size_t i = 0; i < messages.size(); ++i) {
    render_until(std::llround(static_cast<double>(t.fakes.midi.sent_at[i] - start) * per_frame));
    synth.send(messages[i]);
  }
  // The last notes' release.
  render_until(rendered + static_cast<int64_t>(2 * kRenderRate));
  heard.peak_dbfs = dbfs(peak);
  return heard;
}

std::vector<std::filesystem::path> fixtures(std::initializer_list<const char*> folders) {
  std::vector<std::filesystem::path> pieces;
  for (const char* folder : folders)
    for (const auto& entry : std::filesystem::directory_iterator(test::test_data_folder() / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".mid" || ext == ".nif" || ext == ".vel") pieces.push_back(entry.path());
    }
  std::sort(pieces.begin(), pieces.end());
  return pieces;
}

// The pieces of the fixtures, of one and two staves, are heard at a level for listening (at the
// playback's own velocity FluidSynth's gain put them near -32 dBFS): none far from -6 dBFS, half
// of them within 3 dB of it, and none clipped.
TEST(SynthLoudness, ThePiecesOfTheFixturesPeakNearMinus6Dbfs) {
  std::vector<double> peaks;
  for (const auto& piece : fixtures({"midi", "niff", "scorefile"})) {
    const double peak = played(piece).peak_dbfs;
    EXPECT_GE(peak, -12) << piece.filename();
    EXPECT_LE(peak, kCeilingDbfs + 0.01) << piece.filename();
    peaks.push_back(peak);
  }
  ASSERT_GE(peaks.size(), 10u);
  std::nth_element(peaks.begin(), peaks.begin() + static_cast<long>(peaks.size() / 2), peaks.end());
  EXPECT_NEAR(peaks[peaks.size() / 2], -6, 3);
}

// Many staves at once add up beyond full scale (sixteen of the generated piece to 9 dB above it),
// each with an instrument of its own. They are held at the ceiling, a little below full scale,
// with their waves whole: no sample beyond the ceiling, and hardly any at it. Cut off there, their
// crests would stand flat at the ceiling, one sample in ten for sixteen staves; held, one in a
// thousand touches it, where the limiter takes the gain down.
TEST(SynthLoudness, ManyStavesAtOnceAreNeverClipped) {
  test::TempFolder folder;
  for (int staves : {3, 8, 16}) {
    SCOPED_TRACE(std::to_string(staves) + " staves");
    const std::filesystem::path piece = folder.path / ("staves" + std::to_string(staves) + ".mid");
    ASSERT_TRUE(bench::write_generated_piece(piece.string(), staves, 4));
    const Played heard = played(piece);
    EXPECT_LE(heard.peak_dbfs, kCeilingDbfs + 0.01);
    EXPECT_GE(heard.peak_dbfs, kCeilingDbfs - 0.1) << "they reach the ceiling, where they are held";
    ASSERT_GT(heard.samples, 0);
    EXPECT_LE(heard.at_ceiling * 500, heard.samples)
        << heard.at_ceiling << " of " << heard.samples << " samples stand at the ceiling: the waves are cut";
  }
}

// Sixteen channels struck at full velocity: no sample of the audio driver's kind of output, the
// WAVE file of the "file" driver, reaches full scale.
TEST(SynthLoudness, TheFileDriversRecordingIsNeverClipped) {
  test::TempFolder folder;
  const std::string path = (folder.path / "played.wav").string();
  setenv("VELLORA_AUDIO_DRIVER", "file", 1);
  setenv("VELLORA_AUDIO_FILE", path.c_str(), 1);
  {
    FluidSynthOutput synth;
    ASSERT_TRUE(synth.open(true, kRenderRate));
    for (int channel = 0; channel < 16; ++channel) {
      synth.send(program_change(channel, 8 * channel));
      for (int key : {48, 60, 64, 67, 72}) synth.send(note_on(channel, key + channel % 3, 127));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    synth.close();
  }
  unsetenv("VELLORA_AUDIO_DRIVER");
  unsetenv("VELLORA_AUDIO_FILE");
  const platform::WavReading reading = platform::read_wav_file(path);
  ASSERT_TRUE(reading.sound) << reading.fault;
  const std::vector<uint8_t>& bytes = reading.sound->samples;
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    loudest =
        std::max(loudest, std::abs(static_cast<int>(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8))));
  EXPECT_GT(loudest, 3000) << "the chord was heard";
  EXPECT_LE(loudest, static_cast<int>(std::lround(PeakLimiter::kCeiling * 32767)));
}

}  // namespace
}  // namespace vellora::qt
