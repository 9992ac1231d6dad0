/*
 * Plays MIDI messages through FluidSynth and limits the samples it renders. open builds the
 * settings, the limiter and the synthesizer, then starts at most one consumer of the sound:
 * FluidSynth's audio driver, a thread that writes a WAVE file, or none, which leaves the sound to
 * render. Each of these routes draws its samples through render_limited. close stops the consumer
 * before it frees what the consumer reads, and open calls it first, so one object can be opened
 * again and again.
 */
#include "qt/fluid_synth_output.h"

#include <fluidsynth.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace vellora::qt {

namespace {

// Debian's General MIDI fonts: "default-GM.sf2" is the one the system chose.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                       "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                       "/usr/share/sounds/sf2/TimGM6mb.sf2"};

void quiet_log(int, const char*, void*) {}

// The file driver renders a period at a time, as a sound card takes it: about 12 ms at 44.1 kHz.
constexpr int kFilePeriodFrames = 512;

}  // namespace

FluidSynthOutput::~FluidSynthOutput() {
  close();
  // close has joined the player thread, so nothing is appending to the file by now.
  file_.close();
}

std::string FluidSynthOutput::sound_font() {
  for (const char* path : kSoundFonts) {
    // With an error code the check does not throw; a path that cannot be examined counts as not
    // installed.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

bool FluidSynthOutput::open(bool with_audio_driver, double sample_rate) {
  close();
  const std::string font = sound_font();
  if (font.empty()) return false;
  // FluidSynth's own messages would only repeat on the terminal what the red port button says.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, quiet_log, nullptr);
  settings_ = new_fluid_settings();
  if (settings_ == nullptr) return false;
  fluid_settings_setnum(settings_, "synth.sample-rate", sample_rate);
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  // The limiter has to exist before a driver or player thread starts, because their first period
  // already goes through it.
  limiter_.emplace(sample_rate);
  synth_ = new_fluid_synth(settings_);
  // The last argument, 1, resets the channels' presets so that they take their instruments from
  // the font just loaded.
  if (synth_ == nullptr || fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
    close();
    return false;
  }
  if (!with_audio_driver) return true;
  const char* wanted = std::getenv("VELLORA_AUDIO_DRIVER");
  if (wanted != nullptr && std::string_view(wanted) == "file") {
    // A failure here leaves driver_ null, so the check below closes the synthesizer and reports
    // it.
    if (start_file_output(sample_rate)) return true;
  } else if (wanted != nullptr && *wanted != '\0') {
    // A driver named by the user is tried alone, with no fallback to the others.
    fluid_settings_setstr(settings_, "audio.driver", wanted);
    driver_ = new_fluid_audio_driver2(settings_, play_into_driver, this);
  } else {
    for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
      if (fluid_settings_setstr(settings_, "audio.driver", name) == FLUID_FAILED) continue;
      driver_ = new_fluid_audio_driver2(settings_, play_into_driver, this);
      if (driver_ != nullptr) break;
    }
  }
  if (driver_ == nullptr) {
    close();
    return false;
  }
  return true;
}

bool FluidSynthOutput::start_file_output(double sample_rate) {
  // The file holds one sample rate: a synthesizer opened at another starts the file afresh.
  const int rate = static_cast<int>(sample_rate);
  if (!file_.is_open() || file_rate_ != rate) {
    const char* named = std::getenv("VELLORA_AUDIO_FILE");
    const std::string path = named != nullptr && *named != '\0' ? named : "fluidsynth.wav";
    if (!file_.open(path, 2, rate)) return false;
    file_rate_ = rate;
  }
  // Set before the thread starts: the player tests it before its first period and would end at
  // once on false.
  file_playing_ = true;
  file_player_ = std::thread([this, sample_rate] { play_into_file(sample_rate); });
  return true;
}

void FluidSynthOutput::play_into_file(double sample_rate) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration<double>(kFilePeriodFrames / sample_rate);
  std::vector<float> left(kFilePeriodFrames), right(kFilePeriodFrames);
  std::vector<int16_t> frames(2 * kFilePeriodFrames);
  const Clock::time_point start = Clock::now();
  for (long long n = 1; file_playing_; ++n) {
    if (!render_limited(left.data(), right.data(), kFilePeriodFrames)) break;
    // The limiter keeps every sample within full scale.
    for (int i = 0; i < kFilePeriodFrames; ++i) {
      // Left and right alternate, so frame 3 fills places 6 and 7. Full scale 1.0 becomes 32767
      // and -1.0 becomes -32767, both within 16 bits.
      frames[2 * static_cast<size_t>(i)] =
          static_cast<int16_t>(std::lround(left[static_cast<size_t>(i)] * 32767));
      frames[2 * static_cast<size_t>(i) + 1] =
          static_cast<int16_t>(std::lround(right[static_cast<size_t>(i)] * 32767));
    }
    // A file that takes no more (a full disk) ends the recording; the synthesizer plays on unheard.
    if (!file_.append(frames)) break;
    // Each deadline is counted from the start, not from the last wake, so delays do not add up: at
    // 44.1 kHz period 100 is due about 1.16 s in, however late period 99 was.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(n * period));
  }
}

void FluidSynthOutput::close() {
  // Cleared before the join, which would otherwise wait on a loop that has no reason to end.
  file_playing_ = false;
  if (file_player_.joinable()) file_player_.join();
  // The driver goes first because its thread renders from synth_, and the settings go last because
  // the other two were made from them.
  if (driver_ != nullptr) delete_fluid_audio_driver(driver_);
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
  // Null pointers mark the object as closed: send and render then refuse, and a second close frees
  // nothing.
  driver_ = nullptr;
  synth_ = nullptr;
  settings_ = nullptr;
}

bool FluidSynthOutput::send(uint32_t message) {
  if (synth_ == nullptr) return false;
  // For example 0x00403C91 unpacks to status 0x90, channel 1, key 60 and velocity 64.
  const int status = static_cast<int>(message & 0xF0);
  const int channel = static_cast<int>(message & 0x0F);
  const int data1 = static_cast<int>((message >> 8) & 0x7F);
  const int data2 = static_cast<int>((message >> 16) & 0x7F);
  int result = FLUID_OK;
  switch (status) {
    case 0x80:
      result = fluid_synth_noteoff(synth_, channel, data1);
      break;
    case 0x90:
      // In MIDI a note-on with velocity 0 means note-off.
      result = data2 == 0 ? fluid_synth_noteoff(synth_, channel, data1)
                          : fluid_synth_noteon(synth_, channel, data1, data2);
      break;
    case 0xB0:
      result = fluid_synth_cc(synth_, channel, data1, data2);
      break;
    case 0xC0:
      result = fluid_synth_program_change(synth_, channel, data1);
      break;
    case 0xD0:
      result = fluid_synth_channel_pressure(synth_, channel, data1);
      break;
    case 0xE0:
      // The bend has 14 bits, low seven first: data bytes 0 and 64 give 8192, the centre.
      result = fluid_synth_pitch_bend(synth_, channel, data1 | data2 << 7);
      break;
    default:
      return false;
  }
  // A note-off for a note that is not sounding is no failure of the port.
  return result == FLUID_OK || status == 0x80 || (status == 0x90 && data2 == 0);
}

bool FluidSynthOutput::all_notes_off() {
  if (synth_ == nullptr) return false;
  // Channel -1 stands for all channels in FluidSynth.
  return fluid_synth_all_notes_off(synth_, -1) == FLUID_OK;
}

bool FluidSynthOutput::render(std::vector<float>& left, std::vector<float>& right, int frames) {
  // Refused while a driver or player thread is attached, since both would draw from the same
  // synthesizer and limiter. A player that stopped early still counts until close joins it.
  if (synth_ == nullptr || driver_ != nullptr || file_player_.joinable() || frames <= 0) return false;
  left.assign(static_cast<size_t>(frames), 0.0f);
  right.assign(static_cast<size_t>(frames), 0.0f);
  return render_limited(left.data(), right.data(), frames);
}

bool FluidSynthOutput::render_limited(float* left, float* right, int frames) {
  // Offset 0 and step 1 for each side fill two separate buffers rather than one interleaved one.
  if (fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1) != FLUID_OK) return false;
  limiter_->apply(left, right, frames);
  return true;
}

int FluidSynthOutput::play_into_driver(void* output, int frames, int, float*[], int outputs,
                                       float* buffers[]) {
  // The first two buffers are taken as left and right, so a driver offering fewer gets a failure.
  if (outputs < 2) return FLUID_FAILED;
  return static_cast<FluidSynthOutput*>(output)->render_limited(buffers[0], buffers[1], frames)
             ? FLUID_OK
             : FLUID_FAILED;
}

}  // namespace vellora::qt
