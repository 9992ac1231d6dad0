/*
 * Keeps a value between two limits that may be given in either order, since they are sorted before
 * each use. Code and drags share one path that checks, stores and notifies, and differ in the
 * handler run afterwards.
 */
#include "ui/scroll_bar.h"

#include <algorithm>
#include <utility>

#include "base/failure.h"
#include "ui/assign_if_changed.h"

namespace vellora::ui {

ScrollBar::ScrollBar(Window* owner, std::string name, Orientation orientation, int index)
    : Control(owner, std::move(name), ControlKind::ScrollBar, index), orientation_(orientation) {}

void ScrollBar::set_range(int min, int max) {
  min_ = min;
  max_ = max;
  const int lo = std::min(min_, max_);
  const int hi = std::max(min_, max_);
  // With min 10, max 0 and a value of 15, lo is 0, hi is 10 and the value becomes 10.
  value_ = std::clamp(value_, lo, hi);
  notify();
}

void ScrollBar::set_changes(int small_change, int large_change) {
  small_change_ = small_change;
  large_change_ = large_change;
  notify();
}

void ScrollBar::set_value(int value) {
  take_value(value);
  // Runs even when the value stays the same; only the notification depends on a change.
  if (on_change) on_change();
}

void ScrollBar::scroll(int value) {
  take_value(value);
  if (on_scroll) on_scroll();
}

void ScrollBar::take_value(int value) {
  const int lo = std::min(min_, max_);
  const int hi = std::max(min_, max_);
  if (value < lo || value > hi) fail(380, "invalid property value");
  if (assign_if_changed(value_, value)) notify();
}

}  // namespace vellora::ui
