// Progress bars: the model's value between its minimum and maximum, shown in per cent.

#include <QProgressBar>
#include <cmath>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ProgressBarBinding : public ControlBinding {
 public:
  ProgressBarBinding(WindowBinder& window, ui::ProgressBar& bar, QProgressBar* view)
      : ControlBinding(window, bar, view, view), bar_(bar), view_(view) {
    view->setRange(0, 100);
  }

 private:
  void sync_kind() override {
    const double span = bar_.max() - bar_.min();
    const double share = span > 0 ? (bar_.value() - bar_.min()) / span : 0;
    view_->setValue(static_cast<int>(std::lround(100 * share)));
  }
  ui::ProgressBar& bar_;
  QProgressBar* view_;
};

}  // namespace

ControlBinding* bind_progress_bar(WindowBinder& window, ui::ProgressBar& bar, QWidget& parent) {
  return new ProgressBarBinding(window, bar, new QProgressBar(&parent));
}

}  // namespace vellora::qt
