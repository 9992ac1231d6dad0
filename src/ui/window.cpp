/*
 * Runs a window through loading, showing, activation and unloading, and keeps track of its menus,
 * controls and focus. Controls are held as plain pointers in the order they registered; a removed
 * one leaves a null gap until the list is compacted, so readers go through controls(), which
 * closes the gaps first. Menus are found by name through an index that is rebuilt when a counter
 * shows that some were added.
 */
#include "ui/window.h"

#include <algorithm>
#include <utility>

#include "ui/assign_if_changed.h"
#include "ui/buttons.h"

namespace vellora::ui {

Window::Window(std::string name, WindowRole role)
    : Control(nullptr, name, ControlKind::Window), PortSet(name), role_(role) {
  // A window is declared hidden; show() makes it visible.
  set_visible(false);
}

Window::~Window() = default;

void Window::load() {
  if (loaded_) return;
  // Set before the handler runs, so a load() or show() called from inside it does not run it
  // again.
  loaded_ = true;
  if (on_load) on_load();
}

void Window::show() {
  // Loading comes first so that the load handler can prepare the window before show() makes it
  // visible.
  load();
  set_visible(true);
  activate();
}

void Window::activate() {
  active_ = true;
  // Observers first: the front end deactivates the window that was active before this one's
  // activation handler runs.
  notify();
  if (on_activate) on_activate();
}

void Window::deactivate() {
  if (!active_) return;
  active_ = false;
  notify();
  if (on_deactivate) on_deactivate();
}

void Window::hide() { set_visible(false); }

bool Window::unload() {
  bool cancel = false;
  if (on_query_unload) on_query_unload(cancel);
  // A cancelled unload stops here, before the unload handler, and the window stays loaded. After a
  // completed one, the next show() runs the load handler again.
  if (cancel) return false;
  if (on_unload) on_unload();
  set_visible(false);
  loaded_ = false;
  return true;
}

void Window::set_inner_size(int32_t width, int32_t height) {
  inner_width_ = width;
  inner_height_ = height;
}

void Window::set_window_state(WindowState state) {
  if (assign_if_changed(window_state_, state)) notify();
}

void Window::set_mouse_pointer(MousePointer pointer) {
  if (assign_if_changed(mouse_pointer_, pointer)) notify();
}

void Window::set_stays_on_top(bool on_top) {
  if (assign_if_changed(stays_on_top_, on_top)) notify();
}

void Window::arrange(Arrangement arrangement) {
  arrangement_ = arrangement;
  // Counted and notified even when the arrangement is the same as before, since asking again is a
  // new request.
  ++arrange_requests_;
  notify();
}

void Window::set_default_button(CommandButton* button) {
  if (assign_if_changed(default_button_, button)) notify();
}

void Window::set_cancel_button(CommandButton* button) {
  if (assign_if_changed(cancel_button_, button)) notify();
}

void Window::press_enter() {
  if (default_button_ != nullptr) default_button_->click();
}

void Window::press_escape() {
  if (cancel_button_ != nullptr) cancel_button_->click();
}

void Window::set_border_style(BorderStyle style) {
  if (assign_if_changed(border_style_, style)) notify();
}

void Window::set_control_box(bool control_box) {
  if (assign_if_changed(control_box_, control_box)) notify();
}

MenuItem& Window::add_menu(std::string name, std::string caption) {
  menus_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption)));
  // The item shares this window's counter, which find_menu compares with the count at the last
  // indexing to decide whether to rebuild.
  menus_.back()->additions_ = &menu_additions_;
  ++menu_additions_;
  return *menus_.back();
}

void Window::index_menus() {
  menu_index_.clear();
  const auto index = [this](const auto& self, const std::vector<std::unique_ptr<MenuItem>>& items) -> void {
    for (const std::unique_ptr<MenuItem>& item : items) {
      // try_emplace keeps the first entry for a name, so of two menus with the same name the one
      // met first is found, a parent before its own items.
      menu_index_.try_emplace(item->name(), item.get());
      self(self, item->items());
    }
  };
  index(index, menus_);
  indexed_additions_ = menu_additions_;
}

MenuItem* Window::find_menu(const std::string& name) {
  if (indexed_additions_ != menu_additions_) index_menus();
  const auto found = menu_index_.find(name);
  return found == menu_index_.end() ? nullptr : found->second;
}

const std::vector<Control*>& Window::controls() const {
  close_gaps();
  return controls_;
}

void Window::close_gaps() const {
  if (gaps_ == 0) return;
  std::erase(controls_, nullptr);
  gaps_ = 0;
  // Erasing the nulls keeps the order but shifts later controls down, so their stored places must
  // be renumbered or unregister_control would no longer find them.
  for (std::size_t i = 0; i < controls_.size(); ++i) controls_[i]->place_in_owner_ = i;
}

Control* Window::find_control(const std::string& name, int index) const {
  for (Control* control : controls())
    if (control->name() == name && control->index() == index) return control;
  return nullptr;
}

int Window::subscribe_controls(ControlsObserver observer) {
  controls_observers_.emplace_back(next_controls_token_, std::move(observer));
  return next_controls_token_++;
}

void Window::unsubscribe_controls(int token) {
  std::erase_if(controls_observers_, [token](const auto& entry) { return entry.first == token; });
}

void Window::register_control(Control* control) {
  control->change_stamp_ = new_change_stamp();
  control->place_in_owner_ = controls_.size();
  controls_.push_back(control);
}

void Window::unregister_control(Control* control) {
  // The stored place makes removal possible without a search. Checking that the slot really holds
  // this control keeps a stale place from clearing another one's entry.
  if (const std::size_t place = control->place_in_owner_;
      place < controls_.size() && controls_[place] == control) {
    controls_[place] = nullptr;
    control->place_in_owner_ = Control::kNoPlace;
    // Compacting waits until more than half the slots are empty, which spares a shift on each
    // removal: with 8 slots and no gaps, the fifth removal triggers it.
    if (++gaps_ * 2 > controls_.size()) close_gaps();
  }
  if (focused_ == control) focused_ = nullptr;
  // Looping over a copy lets an observer subscribe or unsubscribe during the call; one that is
  // removed meanwhile is still called this time.
  const auto observers = controls_observers_;
  for (const auto& [token, observer] : observers) observer(*control, false);
}

void Window::control_loaded(Control& control) {
  const auto observers = controls_observers_;
  for (const auto& [token, observer] : observers) observer(control, true);
}

void Window::focus_moved_to(Control* control) {
  if (focused_ == control) return;
  Control* previous = focused_;
  // The new focus is stored and announced before the old control's handler runs, so that handler
  // already sees where the focus went. A null control means that nothing has the focus.
  focused_ = control;
  notify();
  if (previous != nullptr && previous->on_lost_focus) previous->on_lost_focus();
}

}  // namespace vellora::ui
