// Scroll bars: dragging the thumb runs the scroll handler, every finished move the change handler.

#include <QScrollBar>
#include <algorithm>

#include "qt/kind_bindings.h"

namespace vellora::qt {

namespace {

class ScrollBarBinding : public ControlBinding {
 public:
  ScrollBarBinding(WindowBinder& window, ui::ScrollBar& bar, QScrollBar* view)
      : ControlBinding(window, bar, view, view), bar_(bar), view_(view) {
    // While the thumb is held, each new value goes to scroll(); arrow, page and wheel moves come
    // with the thumb up and go straight to set_value(). A change that arrives while syncing()
    // holds raises no event.
    QObject::connect(view, &QScrollBar::valueChanged, this, [this](int value) {
      if (syncing()) return;
      if (view_->isSliderDown())
        user_action("Scroll", [this, value] { bar_.scroll(value); });
      else
        user_action("Change", [this, value] { bar_.set_value(value); });
    });
    // Letting go of the thumb need not change the value, so valueChanged alone would leave a drag
    // without its closing Change.
    QObject::connect(view, &QScrollBar::sliderReleased, this,
                     [this] { user_action("Change", [this] { bar_.set_value(view_->value()); }); });
  }

 private:
  void sync_kind() override {
    view_->setOrientation(bar_.orientation() == ui::ScrollBar::Orientation::Horizontal ? Qt::Horizontal
                                                                                       : Qt::Vertical);
    // A range given from high to low runs the bar the other way round.
    const bool inverted = bar_.min() > bar_.max();
    // Qt wants the lower bound first: a bar from 100 to 0 gets the range 0 to 100, inverted so
    // that 100 stays at the starting end.
    view_->setInvertedAppearance(inverted);
    view_->setInvertedControls(inverted);
    view_->setRange(std::min(bar_.min(), bar_.max()), std::max(bar_.min(), bar_.max()));
    view_->setSingleStep(bar_.small_change());
    view_->setPageStep(bar_.large_change());
    // Comes after setRange, since Qt clamps a value to the range in force.
    view_->setValue(bar_.value());
  }
  ui::ScrollBar& bar_;
  QScrollBar* view_;
};

}  // namespace

ControlBinding* bind_scroll_bar(WindowBinder& window, ui::ScrollBar& bar, QWidget& parent) {
  return new ScrollBarBinding(window, bar, new QScrollBar(&parent));
}

}  // namespace vellora::qt
