/*
 * Holds the properties shared by windows and controls and tells observers when one changes. A
 * setter given a different value stores it and calls notify, which takes a new change stamp from
 * the owning window and then runs the observers; an equal value does neither. Restoring a state
 * bypasses the setters and writes the fields directly, so that it ends in a single notification.
 */
#include "ui/control.h"

#include <utility>

#include "ui/assign_if_changed.h"
#include "ui/window.h"

namespace vellora::ui {

Colour default_back_colour(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::RichTextBox:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::PictureBox:
      return kWhite;
    default:
      return kButtonFace;
  }
}

Control::Control(Window* owner, std::string name, ControlKind kind, int index)
    : owner_(owner),
      name_(std::move(name)),
      kind_(kind),
      index_(index),
      back_colour_(default_back_colour(kind)) {
  // The derived part is not built yet, so a virtual call on this control during registration would
  // reach Control's own version.
  if (owner_ != nullptr) owner_->register_control(this);
}

Control::~Control() {
  if (owner_ != nullptr) owner_->unregister_control(this);
}

void Control::set_caption(const std::string& caption) {
  if (assign_if_changed(caption_, caption)) notify();
}

void Control::set_enabled(bool enabled) {
  if (assign_if_changed(enabled_, enabled)) notify();
}

void Control::set_visible(bool visible) {
  if (assign_if_changed(visible_, visible)) notify();
}

void Control::set_geometry(const Geometry& geometry) {
  if (!assign_if_changed(geometry_, geometry)) return;
  geometry_changed();
  notify();
}

void Control::set_tooltip(const std::string& tooltip) {
  if (assign_if_changed(tooltip_, tooltip)) notify();
}

void Control::set_accessible_name(const std::string& name) {
  if (assign_if_changed(accessible_name_, name)) notify();
}

void Control::set_font(const FontSpec& font) {
  if (assign_if_changed(font_, font)) notify();
}

void Control::set_fore_colour(Colour colour) {
  if (assign_if_changed(fore_colour_, colour)) notify();
}

void Control::set_back_colour(Colour colour) {
  if (assign_if_changed(back_colour_, colour)) notify();
}

void Control::set_focus() {
  if (owner_ != nullptr) {
    owner_->focus_moved_to(this);
    // A lost-focus handler may have sent the focus on elsewhere.
    if (owner_->focused() != this) return;
  }
  // A control without a window has no focus to move, and its handler runs straight away.
  if (on_got_focus) on_got_focus();
}

void Control::set_container(Control* container, int tab) {
  container_ = container;
  container_tab_ = tab;
}

void Control::save_state(ControlState& state) const {
  state.enabled = enabled_;
  state.visible = visible_;
  state.caption = caption_;
}

// Fields the kind does not fill must look fresh, or save_state could not have produced this state.
// A combo box passes kTextField | kListFields, 2 | 4 = 6, so of the optional fields only value is
// checked here, against 0; the combo box compares its text and lists itself.
bool Control::holds_common_state(const ControlState& state, unsigned filled) const {
  const ControlState fresh;
  return state.enabled == enabled_ && state.visible == visible_ && state.caption == caption_ &&
         ((filled & kValueField) != 0 || state.value == fresh.value) &&
         ((filled & kTextField) != 0 || state.text.empty()) &&
         ((filled & kListFields) != 0 ||
          (state.items.empty() && state.item_data.empty() && state.list_index == fresh.list_index));
}

bool Control::holds_state(const ControlState& state) const { return holds_common_state(state, kNoFields); }

void Control::restore_state(const ControlState& state) {
  if (holds_state(state)) return;
  put_back_common_state(state);
}

void Control::put_back_common_state(const ControlState& state) {
  // Written without the setters, so observers run once and see all three fields in place.
  enabled_ = state.enabled;
  visible_ = state.visible;
  caption_ = state.caption;
  notify();
}

int Control::subscribe(Observer observer) {
  // Tokens count up and are not handed out again, so unsubscribing twice with one token cannot
  // remove a later observer.
  const int token = next_token_++;
  observers_.emplace(token, std::move(observer));
  return token;
}

void Control::unsubscribe(int token) { observers_.erase(token); }

void Control::notify() const {
  // Taken before the early return below, so the stamp moves even when nobody is watching.
  if (owner_ != nullptr) change_stamp_ = owner_->new_change_stamp();
  // Most controls are watched by nothing (no front end, or one that shows few of them).
  if (observers_.empty()) return;
  // Copy first: an observer may subscribe or unsubscribe while it runs.
  const auto observers = observers_;
  // The copy fixes who is told this time: an observer unsubscribed during the loop still runs, and
  // one added during it waits for the next change.
  for (const auto& [token, observer] : observers) observer(*this);
}

}  // namespace vellora::ui
