/*
 * Playback time is the counter's distance from Play_Start_Count over its frequency, so
 * start_play_clock must run before an elapsed time or a target count is asked for; the caption
 * depends on its argument alone.
 */
#include "playback/playback_clock.h"

#include <cmath>
#include <cstdint>

namespace vellora {

void start_play_clock(MidiState& state, platform::Clock& clock) {
  state.Play_Elapsed = 0;
  state.Play_Start_Count = clock.counter();
}

void Midi_Get_Elapsed_Time(MidiState& state, platform::Clock& clock) {
  const double frequency = static_cast<double>(clock.frequency());
  const double counts = std::fabs(static_cast<double>(clock.counter() - state.Play_Start_Count));
  state.Play_Elapsed = frequency > 0 ? counts / frequency : 0;
}

int64_t elapsed_count(const MidiState& state, platform::Clock& clock, double elapsed) {
  // Rounding up keeps the target from falling a fraction of a count before the time asked for.
  const double counts = std::ceil(elapsed * static_cast<double>(clock.frequency()));
  return state.Play_Start_Count + static_cast<int64_t>(counts);
}

std::string clock_caption(double seconds) {
  // Written as a negation so that NaN also becomes 0.
  if (!(seconds >= 0)) seconds = 0;
  // Beyond any real playback, the minutes stay within what the caption shows.
  seconds = std::fmod(seconds, 6000.0 * 60.0);
  const auto minutes = static_cast<int64_t>(std::floor(seconds / 60));
  const auto whole = static_cast<int64_t>(std::floor(seconds - 60.0 * static_cast<double>(minutes)));
  // All three fields round down: 75.5 seconds reads 01:15:50.
  const auto hundredths = static_cast<int64_t>(std::floor((seconds - std::floor(seconds)) * 100));
  auto two = [](int64_t n) {
    const std::string digits = std::to_string(n);
    return digits.size() == 1 ? "0" + digits : digits.substr(digits.size() - 2);
  };
  return two(minutes) + ":" + two(whole) + ":" + two(hundredths);
}

}  // namespace vellora
