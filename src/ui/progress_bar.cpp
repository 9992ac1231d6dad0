/*
 * Checks a value against the range before storing it, and notifies only on a change.
 */
#include "ui/progress_bar.h"

#include <utility>

#include "base/failure.h"
#include "ui/assign_if_changed.h"

namespace vellora::ui {

ProgressBar::ProgressBar(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::ProgressBar, index) {}

void ProgressBar::set_value(double value) {
  // Negating the whole test also refuses NaN, which fails both comparisons.
  if (!(value >= min_ && value <= max_)) fail(380, "invalid property value");
  if (assign_if_changed(value_, value)) notify();
}

}  // namespace vellora::ui
