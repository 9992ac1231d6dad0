/*
 * Starts hidden and disabled with an interval of 0, so ticks reach the handler only once the timer
 * is enabled and given a positive interval.
 */
#include "ui/timer.h"

#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

Timer::Timer(Window* owner, std::string name) : Control(owner, std::move(name), ControlKind::Timer) {
  set_visible(false);
  set_enabled(false);
}

void Timer::set_interval_ms(int interval_ms) {
  if (assign_if_changed(interval_ms_, interval_ms)) notify();
}

void Timer::fire() {
  if (running() && on_timer) on_timer();
}

}  // namespace vellora::ui
