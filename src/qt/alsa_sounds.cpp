#include "qt/alsa_sounds.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <utility>

#include "platform/wav_file.h"

namespace vellora::qt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDeviceWaitMs = 50;        // the longest one wait on the device lasts
constexpr unsigned kLatencyUs = 100000;  // a tenth of a second of sound buffered ahead

std::optional<snd_pcm_format_t> pcm_format(int bits) {
  switch (bits) {
    case 8:
      return SND_PCM_FORMAT_U8;
    case 16:
      return SND_PCM_FORMAT_S16_LE;
    case 24:
      return SND_PCM_FORMAT_S24_3LE;
    case 32:
      return SND_PCM_FORMAT_S32_LE;
    default:
      return std::nullopt;
  }
}

// The device, closed whatever way the playing ends; what it still holds is dropped.
class Pcm {
 public:
  Pcm() {
    // Non-blocking: a busy or stalled device answers at once instead of holding the program.
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) pcm_ = nullptr;
  }
  ~Pcm() {
    if (pcm_ == nullptr) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
  Pcm(const Pcm&) = delete;
  Pcm& operator=(const Pcm&) = delete;
  snd_pcm_t* get() const { return pcm_; }

 private:
  snd_pcm_t* pcm_ = nullptr;
};

// Plays the sound until it has ended, its time limit has passed or a stop is requested.
void play_sound(const platform::WavSound& sound, const std::stop_token& stop) {
  const Clock::time_point deadline = Clock::now() + sound_time_limit(sound.seconds());
  const auto going_on = [&] { return !stop.stop_requested() && Clock::now() < deadline; };
  const std::optional<snd_pcm_format_t> format = pcm_format(sound.bits);
  if (!format) return;
  Pcm device;
  snd_pcm_t* pcm = device.get();
  if (pcm == nullptr) return;
  if (snd_pcm_set_params(pcm, *format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(sound.channels),
                         static_cast<unsigned>(sound.sample_rate), 1, kLatencyUs) < 0)
    return;

  const auto longest = static_cast<int64_t>(kLongestSoundSeconds * sound.sample_rate);
  const int64_t frames = std::min(sound.frames(), longest);
  const std::size_t frame_bytes = static_cast<std::size_t>(sound.frame_bytes());
  int64_t done = 0;
  while (done < frames && going_on()) {
    const snd_pcm_sframes_t written =
        snd_pcm_writei(pcm, sound.samples.data() + static_cast<std::size_t>(done) * frame_bytes,
                       static_cast<snd_pcm_uframes_t>(frames - done));
    if (written == -EAGAIN) {
      snd_pcm_wait(pcm, kDeviceWaitMs);
    } else if (written < 0) {
      if (snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return;
    } else {
      done += written;
    }
  }
  // A sound shorter than the device's buffer has not started by itself.
  if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
  // Until the device has played what it holds.
  while (going_on()) {
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm, &delay) < 0 || delay <= 0) return;
    const double rest_ms = 1000.0 * static_cast<double>(delay) / sound.sample_rate;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::clamp(static_cast<int>(rest_ms), 1, kDeviceWaitMs)));
  }
}

}  // namespace

std::chrono::milliseconds sound_time_limit(double seconds) {
  const double played = std::clamp(seconds, 0.0, kLongestSoundSeconds);
  return std::chrono::milliseconds(static_cast<int64_t>(1000.0 * played) + 1000);
}

void AlsaSounds::play(const std::string& path, bool wait) {
  if (player_.joinable()) {
    player_.request_stop();
    player_.join();
  }
  platform::WavReading reading = platform::read_wav_file(path);
  if (!reading.sound) return;
  if (wait) {
    play_sound(*reading.sound, std::stop_token{});
    return;
  }
  player_ = std::jthread(
      [sound = std::move(*reading.sound)](const std::stop_token& stop) { play_sound(sound, stop); });
}

}  // namespace vellora::qt
