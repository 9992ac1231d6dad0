#pragma once
// A timer: while enabled with a non-zero interval, the front end (or a test) fires it.

#include <functional>
#include <string>

#include "ui/control.h"

namespace vellora::ui {

class Timer : public Control {
 public:
  Timer(Window* owner, std::string name);
  int interval_ms() const { return interval_ms_; }
  void set_interval_ms(int interval_ms);
  bool running() const { return enabled() && interval_ms_ > 0; }
  // One tick: runs the handler when the timer is running.
  void fire();
  std::function<void()> on_timer;

 private:
  int interval_ms_ = 0;
};

}  // namespace vellora::ui
