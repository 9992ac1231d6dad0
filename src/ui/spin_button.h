#pragma once
// A spin button: a pair of arrows beside a box. It holds no value of its own; each arrow raises its
// own event and the handler changes the box.

#include <functional>
#include <string>

#include "ui/control.h"

namespace vellora::ui {

class SpinButton : public Control {
 public:
  SpinButton(Window* owner, std::string name, int index = -1);

  // A press of the down or the up arrow.
  void down();
  void up();
  std::function<void()> on_spin_down;
  std::function<void()> on_spin_up;
};

}  // namespace vellora::ui
