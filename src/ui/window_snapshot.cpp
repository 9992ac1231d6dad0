#include "ui/window_snapshot.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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

namespace {

// Every entry of the menu tree, each before its own entries, in the order a search by name meets
// them.
template <typename Visit>
void each_menu_item(const std::vector<std::unique_ptr<MenuItem>>& items, Visit& visit) {
  for (const std::unique_ptr<MenuItem>& item : items) {
    visit(*item);
    each_menu_item(item->items(), visit);
  }
}

}  // namespace

void WindowSnapshot::restore(Window& window) const {
  // Looked up, not searched: a window holds hundreds of controls and menu entries, and a search
  // for each would cost the square of their number.
  const std::vector<Control*>& live_list = window.controls();
  std::unordered_map<const Control*, Control*> live;
  for (Control* control : live_list) live.emplace(control, control);
  for (const auto& [control, state] : controls_) {
    // A control unloaded since (an array element) is passed over.
    const auto it = live.find(control);
    if (it != live.end()) it->second->restore_state(state);
  }
  // An entry's state goes to the first entry of its name, the one a search by name finds.
  std::unordered_set<std::string_view> named;
  auto put_back = [&](MenuItem& item) {
    const auto kept = menus_.find(item.name());
    if (kept == menus_.end() || !named.insert(item.name()).second) return;
    item.set_checked(kept->second.checked);
    item.set_enabled(kept->second.enabled);
  };
  each_menu_item(window.menus(), put_back);
}

}  // namespace vellora::ui
