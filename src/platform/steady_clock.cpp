#include "platform/steady_clock.h"

#include <chrono>

namespace vellora::platform {

int64_t SteadyClock::counter() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

int64_t SteadyClock::frequency() { return 1'000'000'000; }

}  // namespace vellora::platform
