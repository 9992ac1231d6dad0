/*
 * Passes each arrow press straight to its handler; a press with no handler set does nothing.
 */
#include "ui/spin_button.h"

#include <utility>

namespace vellora::ui {

SpinButton::SpinButton(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::SpinButton, index) {}

void SpinButton::down() {
  if (on_spin_down) on_spin_down();
}

void SpinButton::up() {
  if (on_spin_up) on_spin_up();
}

}  // namespace vellora::ui
