#pragma once
// Where an event is placed for a time left of a bar's first beat. A score holds no time before a
// bar's start, and the clef, key and time that open a line's first bar stand at its very start.

#include <cstdint>

namespace vellora {

// The tick of beat 0 that stands for "before the first beat": after the opening signs.
inline constexpr int32_t kTickBeforeFirstBeat = 32;

// A time before the bar's start (a negative beat, as a pointer past the bar's left edge locates)
// becomes beat 0, tick kTickBeforeFirstBeat; any other time is left as it is.
inline void place_within_bar(int16_t& beat, int32_t& tick) {
  if (beat < 0) {
    beat = 0;
    tick = kTickBeforeFirstBeat;
  }
}

// For a mouse position left of the first beat: the times before tick kTickBeforeFirstBeat of beat
// 0 too, over the opening signs, become that tick.
inline void place_after_opening_signs(int16_t& beat, int32_t& tick) {
  place_within_bar(beat, tick);
  if (beat == 0 && tick < kTickBeforeFirstBeat) tick = kTickBeforeFirstBeat;
}

}  // namespace vellora
