#pragma once
// A time inside a bar: its beat, counted from 1, and the tick of that beat (64 to a beat).

#include <cstdint>

namespace vellora {

struct TimeInBar {
  int16_t beat = 0;
  int32_t tick = 0;

  // The time as one number that orders times within a bar: beat * 64 + tick.
  long long position() const { return static_cast<long long>(beat) * 64 + tick; }
  bool operator==(const TimeInBar&) const = default;
};

}  // namespace vellora
