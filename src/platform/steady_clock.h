#pragma once
// The playback clock on Linux: the monotonic steady clock, counted in nanoseconds.

#include "platform/platform.h"

namespace vellora::platform {

class SteadyClock : public Clock {
 public:
  int64_t counter() override;
  int64_t frequency() override;
  void sleep_until(int64_t count) override;
};

}  // namespace vellora::platform
