#pragma once
// A progress bar: a value between its minimum and maximum, shown as the filled part of the bar.

#include <string>

#include "ui/control.h"

namespace vellora::ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Window* owner, std::string name, int index = -1);

  double min() const { return min_; }
  double max() const { return max_; }
  double value() const { return value_; }
  // Failure 380 (invalid property value) outside min..max.
  void set_value(double value);

 private:
  double min_ = 0;
  double max_ = 100;
  double value_ = 0;
};

}  // namespace vellora::ui
