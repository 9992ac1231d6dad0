/*
 * Reads the steady clock as nanoseconds since its epoch, the same unit and origin sleep_until
 * takes, so a deadline is a counter() value plus nanoseconds.
 */
#include "platform/steady_clock.h"

#include <chrono>
#include <thread>

namespace vellora::platform {

int64_t SteadyClock::counter() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

int64_t SteadyClock::frequency() { return 1'000'000'000; }

void SteadyClock::sleep_until(int64_t count) {
  const std::chrono::steady_clock::time_point when{std::chrono::nanoseconds(count)};
  std::this_thread::sleep_until(when);
}

}  // namespace vellora::platform
