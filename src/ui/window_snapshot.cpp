#include "ui/window_snapshot.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vellora::ui {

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

WindowSnapshot WindowSnapshot::take(const Window& window) {
  WindowSnapshot snapshot;
  for (const Control* control : window.controls()) {
    ControlState state;
    control->save_state(state);
    snapshot.controls_.emplace_back(control, std::move(state));
  }
  // The first entry of each name is kept with the state of the last entry of that name. A window
  // is taken at every opening of a dialog, with its whole menu tree: each name is looked up once,
  // as a view of the entry's own name, in a table made for the tree.
  std::unordered_map<std::string_view, std::size_t> first_of_name;
  auto take_entry = [&](const MenuItem& item) {
    const MenuState state{item.checked(), item.enabled()};
    const auto [first, is_first] = first_of_name.emplace(item.name(), snapshot.menu_places_.size());
    snapshot.menu_places_.push_back({&item, item.name(), is_first, is_first ? state : MenuState{}});
    if (!is_first) snapshot.menu_places_[first->second].state = state;
  };
  each_menu_item(window.menus(), take_entry);
  return snapshot;
}

bool WindowSnapshot::restore_menus_in_place(Window& window) const {
  std::vector<MenuItem*> live;
  live.reserve(menu_places_.size());
  auto gather = [&](MenuItem& item) { live.push_back(&item); };
  each_menu_item(window.menus(), gather);
  if (live.size() != menu_places_.size()) return false;
  // A name is compared too: an entry made since may stand where one taken stood.
  for (std::size_t i = 0; i < live.size(); ++i)
    if (live[i] != menu_places_[i].item || live[i]->name() != menu_places_[i].name) return false;
  for (std::size_t i = 0; i < live.size(); ++i) {
    const MenuPlace& place = menu_places_[i];
    if (!place.first_of_name) continue;
    live[i]->set_checked(place.state.checked);
    live[i]->set_enabled(place.state.enabled);
  }
  return true;
}

void WindowSnapshot::restore(Window& window) const {
  const std::vector<Control*>& live_list = window.controls();
  // The controls taken, in the order taken, are most often the window's controls still.
  const bool same_controls =
      live_list.size() == controls_.size() &&
      std::equal(live_list.begin(), live_list.end(), controls_.begin(),
                 [](const Control* live, const auto& taken) { return live == taken.first; });
  if (same_controls) {
    settled_.resize(live_list.size());
    for (std::size_t i = 0; i < live_list.size(); ++i) {
      Control& control = *live_list[i];
      const ControlState& state = controls_[i].second;
      if (settled_[i] != 0 && control.change_stamp() == settled_[i]) continue;
      control.restore_state(state);
      settled_[i] = control.holds_state(state) ? control.change_stamp() : 0;
    }
  } else {
    // Looked up, not searched: a window holds hundreds of controls and menu entries, and a search
    // for each would cost the square of their number.
    std::unordered_map<const Control*, Control*> live;
    for (Control* control : live_list) live.emplace(control, control);
    for (const auto& [control, state] : controls_) {
      // A control unloaded since (an array element) is passed over.
      const auto it = live.find(control);
      if (it != live.end()) it->second->restore_state(state);
    }
  }
  // An entry's state goes to the first entry of its name, the one a search by name finds.
  if (restore_menus_in_place(window)) return;
  std::unordered_map<std::string_view, MenuState> by_name;
  for (const MenuPlace& place : menu_places_)
    if (place.first_of_name) by_name.emplace(place.name, place.state);
  std::unordered_set<std::string_view> named;
  auto put_back = [&](MenuItem& item) {
    const auto kept = by_name.find(item.name());
    if (kept == by_name.end() || !named.insert(item.name()).second) return;
    item.set_checked(kept->second.checked);
    item.set_enabled(kept->second.enabled);
  };
  each_menu_item(window.menus(), put_back);
}

}  // namespace vellora::ui
