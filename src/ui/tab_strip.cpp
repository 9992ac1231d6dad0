/*
 * Tracks the shown tab by its index, which is also what it saves as its state. Choosing another
 * tab notifies before the click handler runs, while restoring a state changes the tab without
 * calling that handler.
 */
#include "ui/tab_strip.h"

#include <utility>

#include "base/failure.h"

namespace vellora::ui {

TabStrip::TabStrip(Window* owner, std::string name, std::vector<std::string> tab_captions, int index)
    : Control(owner, std::move(name), ControlKind::TabStrip, index), tab_captions_(std::move(tab_captions)) {}

void TabStrip::set_tab(int i) {
  if (i < 0 || i >= tabs()) fail(380, "invalid property value");
  if (tab_ == i) return;
  tab_ = i;
  notify();
  if (on_click) on_click();
}

void TabStrip::save_state(ControlState& state) const {
  Control::save_state(state);
  state.value = tab_;
}

bool TabStrip::holds_state(const ControlState& state) const {
  return holds_common_state(state, kValueField) && state.value == tab_;
}

void TabStrip::restore_state(const ControlState& state) {
  if (holds_state(state)) return;
  // A saved number outside the present tabs leaves the current tab showing, and the common state
  // is still put back.
  if (state.value >= 0 && state.value < tabs()) tab_ = state.value;
  put_back_common_state(state);
}

}  // namespace vellora::ui
