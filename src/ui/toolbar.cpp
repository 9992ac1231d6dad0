/*
 * Keeps the buttons in a list numbered from 1, with at most one of them down. A click notes which
 * button was down, toggles the clicked one through set_down and then runs the two handlers, which
 * therefore see the new state and can still read the old one. Saving keeps just the number of the
 * down button, and restoring it calls neither handler.
 */
#include "ui/toolbar.h"

#include <utility>

#include "base/failure.h"

namespace vellora::ui {

Toolbar::Toolbar(Window* owner, std::string name) : Control(owner, std::move(name), ControlKind::Toolbar) {}

void Toolbar::add_button(std::string key, std::string tooltip, std::string face_text) {
  buttons_.push_back(ToolbarButton{std::move(key), std::move(tooltip), std::move(face_text), {}, false});
  notify();
}

const ToolbarButton& Toolbar::button(int number) const {
  if (number < 1 || number > button_count()) fail(kFailureSubscript, "toolbar button");
  return buttons_[static_cast<size_t>(number - 1)];
}

// The reference holds only until the next add_button, which may move the list's elements.
ToolbarButton& Toolbar::mutable_button(int number) {
  if (number < 1 || number > button_count()) fail(kFailureSubscript, "toolbar button");
  return buttons_[static_cast<size_t>(number - 1)];
}

void Toolbar::set_face(int number, const RecordingCanvas& face) {
  mutable_button(number).face = face;
  notify();
}

void Toolbar::set_face_size(int32_t width, int32_t height) {
  face_width_ = width;
  face_height_ = height;
  notify();
}

void Toolbar::set_down(int number, bool down) {
  ToolbarButton& target = mutable_button(number);
  // Pressing a button first releases the whole strip; releasing one leaves the others as they are.
  if (down)
    for (auto& b : buttons_) b.down = false;
  target.down = down;
  notify();
}

void Toolbar::release_all() {
  for (auto& b : buttons_) b.down = false;
  notify();
}

int Toolbar::down_button() const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].down) return static_cast<int>(i + 1);
  return 0;
}

void Toolbar::click_button(int number) {
  // Must be read before set_down changes it. With button 2 down, a click on 3 records 2 and leaves
  // 3 down; another click on 3 records 3 and leaves none down.
  down_before_click_ = down_button();
  set_down(number, !button(number).down);
  if (on_button_click) on_button_click(number);
  if (on_click) on_click();
}

void Toolbar::save_state(ControlState& state) const {
  Control::save_state(state);
  state.value = down_button();
}

bool Toolbar::holds_state(const ControlState& state) const {
  return holds_common_state(state, kValueField) && state.value == down_button();
}

void Toolbar::restore_state(const ControlState& state) {
  if (holds_state(state)) return;
  // A value of 0, or one matching no button, leaves the whole strip up.
  for (int number = 1; number <= button_count(); ++number)
    mutable_button(number).down = number == state.value;
  put_back_common_state(state);
}

}  // namespace vellora::ui
