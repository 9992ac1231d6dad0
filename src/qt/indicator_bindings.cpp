// Controls that only show something: shapes (the selection rectangle) and progress bars.

#include <QFrame>
#include <QProgressBar>
#include <cmath>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ShapeBinding : public ControlBinding {
 public:
  ShapeBinding(WindowBinder& window, ui::Shape& shape, QFrame* widget)
      : ControlBinding(window, shape, widget, widget) {
    // A rectangle outline over whatever lies beneath; it takes no input of its own.
    widget->setFrameShape(QFrame::Box);
    widget->setFrameShadow(QFrame::Plain);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAutoFillBackground(false);
    widget->setFocusPolicy(Qt::NoFocus);
  }
};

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

ControlBinding* bind_shape(WindowBinder& window, ui::Shape& shape, QWidget& parent) {
  return new ShapeBinding(window, shape, new QFrame(&parent));
}

ControlBinding* bind_progress_bar(WindowBinder& window, ui::ProgressBar& bar, QWidget& parent) {
  return new ProgressBarBinding(window, bar, new QProgressBar(&parent));
}

}  // namespace vellora::qt
