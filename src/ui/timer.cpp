#include "ui/timer.h"

#include <utility>

namespace vellora::ui {

Timer::Timer(Window* owner, std::string name) : Control(owner, std::move(name), ControlKind::Timer) {
  set_visible(false);
  set_enabled(false);
}

void Timer::set_interval_ms(int interval_ms) {
  if (interval_ms_ == interval_ms) return;
  interval_ms_ = interval_ms;
  notify();
}

void Timer::fire() {
  if (running() && on_timer) on_timer();
}

}  // namespace vellora::ui
