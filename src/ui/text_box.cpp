/*
 * Holds a text with its caret and selection, clamping the start first and then the length to what
 * remains after it, so the selection never reaches past the end. Text set by code and text typed
 * by the user both run the change handler when the text differs; restoring a saved state does not
 * call it.
 */
#include "ui/text_box.h"

#include <algorithm>
#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

TextBox::TextBox(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::TextBox, index) {}

void TextBox::set_text(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  const int size = static_cast<int>(text_.size());
  sel_start_ = std::min(sel_start_, size);
  // A text cut to 5 bytes with start 3 and length 4 keeps start 3 and gets length 2.
  sel_length_ = std::min(sel_length_, size - sel_start_);
  notify();
  if (on_change) on_change();
}

void TextBox::set_locked(bool locked) {
  if (assign_if_changed(locked_, locked)) notify();
}

void TextBox::set_sel_start(int position) {
  sel_start_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  // Moving the caret drops the selection, so a caller setting both must set the start before the
  // length.
  sel_length_ = 0;
  notify();
}

void TextBox::set_sel_length(int length) {
  sel_length_ = std::clamp(length, 0, static_cast<int>(text_.size()) - sel_start_);
  notify();
}

void TextBox::select(int start, int length) {
  const int size = static_cast<int>(text_.size());
  sel_start_ = std::clamp(start, 0, size);
  sel_length_ = std::clamp(length, 0, size - sel_start_);
  notify();
}

void TextBox::user_edit(const std::string& text, int sel_start, int sel_length) {
  // Compared before the assignment overwrites the old text. select() must follow the assignment,
  // because it clamps against the new size.
  const bool changed = text_ != text;
  text_ = text;
  select(sel_start, sel_length);
  if (changed && on_change) on_change();
}

std::string TextBox::sel_text() const {
  return text_.substr(static_cast<size_t>(sel_start_), static_cast<size_t>(sel_length_));
}

void TextBox::save_state(ControlState& state) const {
  Control::save_state(state);
  state.text = text_;
}

bool TextBox::holds_state(const ControlState& state) const {
  return holds_common_state(state, kTextField) && state.text == text_;
}

void TextBox::restore_state(const ControlState& state) {
  // Putting a text back also takes its selection away.
  if (holds_state(state) && sel_length_ == 0 && sel_start_ <= static_cast<int>(text_.size())) return;
  text_ = state.text;
  // The caret is not in the saved state: it stays where it was unless the restored text is
  // shorter.
  sel_start_ = std::min(sel_start_, static_cast<int>(text_.size()));
  sel_length_ = 0;
  put_back_common_state(state);
}

}  // namespace vellora::ui
