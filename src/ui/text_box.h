#pragma once
// A text box. Its text is Windows-1252 bytes; line breaks are CR LF, and positions count bytes
// from 0 with CR LF as two.

#include <functional>
#include <string>

#include "ui/control.h"

namespace vellora::ui {

class TextBox : public Control {
 public:
  TextBox(Window* owner, std::string name, int index = -1);

  const std::string& text() const { return text_; }
  // Runs the change handler unless the box already holds this text.
  void set_text(const std::string& text);

  bool multi_line() const { return multi_line_; }
  void set_multi_line(bool multi_line) { multi_line_ = multi_line; }
  bool locked() const { return locked_; }
  void set_locked(bool locked);
  int max_length() const { return max_length_; }

  // Caret and selection, kept inside the text.
  int sel_start() const { return sel_start_; }
  void set_sel_start(int position);
  int sel_length() const { return sel_length_; }
  void set_sel_length(int length);
  std::string sel_text() const;
  // Caret and selection at once: the user moving the caret.
  void select(int start, int length);
  // The user typed, deleted or pasted: text and caret change together, then the change handler
  // runs (when the text differs), seeing the caret where the typing left it.
  void user_edit(const std::string& text, int sel_start, int sel_length);

  std::function<void()> on_change;
  std::function<void(int key_code, int shift)> on_key_down;
  std::function<void(int key_code, int shift)> on_key_up;
  // The key's character code; the handler may change it, 0 swallows the key.
  std::function<void(int& key_ascii)> on_key_press;
  std::function<void()> on_click;

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 private:
  std::string text_;
  bool multi_line_ = false;
  bool locked_ = false;
  int max_length_ = 0;
  int sel_start_ = 0;
  int sel_length_ = 0;
};

}  // namespace vellora::ui
