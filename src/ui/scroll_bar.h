#pragma once
// Horizontal and vertical scroll bars. Setting the value from code runs the change handler.

#include <functional>
#include <string>

#include "ui/control.h"

namespace vellora::ui {

class ScrollBar : public Control {
 public:
  enum class Orientation { Horizontal, Vertical };
  ScrollBar(Window* owner, std::string name, Orientation orientation, int index = -1);

  Orientation orientation() const { return orientation_; }
  int min() const { return min_; }
  int max() const { return max_; }
  // Sets the range and keeps the value inside it (without running the handler).
  void set_range(int min, int max);
  int small_change() const { return small_change_; }
  int large_change() const { return large_change_; }
  void set_changes(int small_change, int large_change);

  int value() const { return value_; }
  // Failure 380 (invalid property value) outside the range; runs the change handler.
  void set_value(int value);
  // The user drags the thumb: the value follows and the scroll handler runs. The change handler
  // runs when the drag ends, through set_value.
  void scroll(int value);

  std::function<void()> on_change;
  std::function<void()> on_scroll;

 private:
  void take_value(int value);

  Orientation orientation_;
  int min_ = 0;
  int max_ = 32767;
  int small_change_ = 1;
  int large_change_ = 1;
  int value_ = 0;
};

}  // namespace vellora::ui
