// Timers: a QTimer runs while the model's timer is enabled with an interval, and fires it.

#include <QTimer>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class TimerBinding : public ControlBinding {
 public:
  TimerBinding(WindowBinder& window, ui::Timer& timer, QObject& owner)
      : ControlBinding(window, timer, nullptr, &owner), timer_(timer), clock_(new QTimer(this)) {
    QObject::connect(clock_, &QTimer::timeout, this,
                     [this] { user_action("Timer", [this] { timer_.fire(); }); });
  }

 private:
  void sync_kind() override {
    if (!timer_.running()) {
      clock_->stop();
    } else if (!clock_->isActive() || clock_->interval() != timer_.interval_ms()) {
      clock_->start(timer_.interval_ms());
    }
  }
  ui::Timer& timer_;
  QTimer* clock_;
};

}  // namespace

ControlBinding* bind_timer(WindowBinder& window, ui::Timer& timer, QObject& owner) {
  return new TimerBinding(window, timer, owner);
}

}  // namespace vellora::qt
