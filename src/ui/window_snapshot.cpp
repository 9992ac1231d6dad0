#include "ui/window_snapshot.h"

#include <algorithm>

namespace vellora::ui {

WindowSnapshot WindowSnapshot::take(const Window& window) {
  WindowSnapshot snapshot;
  for (const Control* control : window.controls()) {
    ControlState state;
    control->save_state(state);
    snapshot.controls_.emplace_back(control, std::move(state));
  }
  for (const auto& menu : window.menus()) snapshot.take_menu(*menu);
  return snapshot;
}

void WindowSnapshot::take_menu(const MenuItem& item) {
  menus_[item.name()] = MenuState{item.checked(), item.enabled()};
  for (const auto& child : item.items()) take_menu(*child);
}

void WindowSnapshot::restore(Window& window) const {
  const std::vector<Control*>& live = window.controls();
  for (const auto& [control, state] : controls_) {
    // A control unloaded since (an array element) is passed over.
    auto it = std::find(live.begin(), live.end(), control);
    if (it != live.end()) (*it)->restore_state(state);
  }
  for (const auto& [name, state] : menus_) {
    if (MenuItem* item = window.find_menu(name)) {
      item->set_checked(state.checked);
      item->set_enabled(state.enabled);
    }
  }
}

}  // namespace vellora::ui
