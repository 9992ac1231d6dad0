/*
 * Implements labels, frames and buttons on top of Control: a setter stores its value and then
 * calls notify(), and a click ends in on_click if a handler is set. For check boxes and option
 * buttons a click goes through set_value, so code and user take one path. Both also carry their
 * value through a ControlState, and restoring writes the field directly instead of going through
 * set_value.
 */
#include "ui/buttons.h"

#include <utility>

#include "ui/assign_if_changed.h"
#include "ui/window.h"

namespace vellora::ui {

Label::Label(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Label, index) {}

void Label::click() {
  if (on_click) on_click();
}

void Label::set_alignment(Alignment alignment) {
  if (assign_if_changed(alignment_, alignment)) notify();
}

// Compares and keeps only the pointer; the caption label is not owned.
void Label::set_caption_label(const Label* caption) {
  if (assign_if_changed(caption_label_, caption)) notify();
}

Frame::Frame(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Frame, index) {}

void Frame::set_status_area(bool status_area) {
  if (status_area_ == status_area) return;
  status_area_ = status_area;
  notify();
}

CommandButton::CommandButton(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CommandButton, index) {}

void CommandButton::click() {
  if (on_click) on_click();
}

void CommandButton::set_picture(ButtonPicture picture) {
  picture_ = picture;
  notify();
}

// Stores the drawing and its size before notifying, so that an observer reads them as a matching
// set. Nothing is compared: setting an equal face notifies again.
void CommandButton::set_face(RecordingCanvas face, int32_t width, int32_t height) {
  face_ = std::move(face);
  face_width_ = width;
  face_height_ = height;
  notify();
}

CheckBox::CheckBox(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::CheckBox, index) {}

// Observers hear only of a change, but the handler runs regardless: setting 1 over 1 skips
// notify() and still calls on_click. The handler comes last and finds the new value in place.
void CheckBox::set_value(int value) {
  if (value_ != value) {
    value_ = value;
    notify();
  }
  if (on_click) on_click();
}

// A greyed box (2) becomes checked, as an unchecked one does.
void CheckBox::click() { set_value(value_ == 1 ? 0 : 1); }

void CheckBox::save_state(ControlState& state) const {
  Control::save_state(state);
  state.value = value_;
}

bool CheckBox::holds_state(const ControlState& state) const {
  return holds_common_state(state, kValueField) && state.value == value_;
}

// A state already held changes nothing. Otherwise the value goes in first, past set_value, so
// on_click is not called here.
void CheckBox::restore_state(const ControlState& state) {
  if (holds_state(state)) return;
  value_ = state.value;
  put_back_common_state(state);
}

OptionButton::OptionButton(Window* owner, std::string name, std::string group, int index)
    : Control(owner, std::move(name), ControlKind::OptionButton, index), group_(std::move(group)) {}

// Clearing returns early, without the handler, and can leave the group with no button set.
void OptionButton::set_value(bool value) {
  if (!value) {
    if (value_) {
      value_ = false;
      notify();
    }
    return;
  }
  // The others are cleared before this one is set: going from A to B, an observer told of A's
  // change finds neither set, not both. A button without an owner has no others to clear.
  if (owner() != nullptr) {
    for (Control* control : owner()->controls()) {
      if (control == this || control->kind() != ControlKind::OptionButton) continue;
      // The kind test above is what makes this cast valid.
      auto* other = static_cast<OptionButton*>(control);
      if (other->group_ == group_ && other->value_) {
        other->value_ = false;
        other->notify();
      }
    }
  }
  if (!value_) {
    value_ = true;
    notify();
  }
  if (on_click) on_click();
}

void OptionButton::mouse_up(int button, int shift, double x, double y) {
  if (on_mouse_up) on_mouse_up(button, shift, x, y);
}

void OptionButton::save_state(ControlState& state) const {
  Control::save_state(state);
  state.value = value_ ? 1 : 0;
}

bool OptionButton::holds_state(const ControlState& state) const {
  return holds_common_state(state, kValueField) && state.value == (value_ ? 1 : 0);
}

void OptionButton::restore_state(const ControlState& state) {
  if (holds_state(state)) return;
  value_ = state.value != 0;
  put_back_common_state(state);
}

}  // namespace vellora::ui
