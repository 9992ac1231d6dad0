// Controls that only show something: progress bars.

#include <QProgressBar>
#include <cmath>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ProgressBarBinding : public ControlBinding {
 public:
  ProgressBarBinding(WindowBinder& window, ui::ProgressBar& bar, QProgressBar* widget)
      : ControlBinding(window, bar, widget, widget), bar_(bar), widget_(widget) {
    widget->setTextVisible(false);
  }

 private:
  // QProgressBar counts in whole steps: hundredths of the model's range keep fractional values.
  void sync_kind() override {
    widget_->setRange(steps(bar_.min()), steps(bar_.max()));
    widget_->setValue(steps(bar_.value()));
  }
  static int steps(double value) { return static_cast<int>(std::lround(value * 100.0)); }

  ui::ProgressBar& bar_;
  QProgressBar* widget_;
};

}  // namespace

ControlBinding* bind_progress_bar(WindowBinder& window, ui::ProgressBar& bar, QWidget& parent) {
  return new ProgressBarBinding(window, bar, new QProgressBar(&parent));
}

}  // namespace vellora::qt
