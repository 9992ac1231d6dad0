#pragma once
// The start and end sounds on the machine's sound device: ALSA's default PCM device, which
// PulseAudio or PipeWire serve where they run. A sound that cannot be played (a missing,
// unreadable or damaged file, no sound device) is silent, and neither start-up nor exit waits on it.

#include <chrono>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace vellora::qt {

// The most of a sound that is played: a huge file never keeps the program from ending.
inline constexpr double kLongestSoundSeconds = 5.0;

// How long a sound of `seconds` may keep its caller: its length, at most kLongestSoundSeconds,
// and one second more for a device that starts late; never longer, whatever the device does.
std::chrono::milliseconds sound_time_limit(double seconds);

class AlsaSounds : public platform::Sounds {
 public:
  AlsaSounds() = default;
  AlsaSounds(const AlsaSounds&) = delete;
  AlsaSounds& operator=(const AlsaSounds&) = delete;
  // A sound still playing stops.
  ~AlsaSounds() override = default;

  // A sound still playing stops first: there is one device. `wait` plays on the caller's thread
  // and returns when the sound has ended or its time limit has passed; otherwise a thread of its
  // own plays it.
  void play(const std::string& path, bool wait) override;

 private:
  std::jthread player_;
};

}  // namespace vellora::qt
