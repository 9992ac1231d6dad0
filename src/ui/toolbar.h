#pragma once
// A tool strip of buttons, each with a key, a tooltip and a picture; buttons of the exclusive
// group stand at most one down at a time.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace vellora::ui {

struct ToolbarButton {
  std::string key;
  std::string tooltip;
  // The face: a character of the named font (the music font draws the palette).
  std::string face_text;
  bool down = false;
};

class Toolbar : public Control {
 public:
  Toolbar(Window* owner, std::string name);

  void add_button(std::string key, std::string tooltip, std::string face_text = {});
  int button_count() const { return static_cast<int>(buttons_.size()); }
  // Buttons are numbered from 1; failure 9 outside.
  const ToolbarButton& button(int number) const;
  void set_face_font(const FontSpec& font) { set_font(font); }

  // Shows a button down or up without running a handler (code keeping the strip in step).
  void set_down(int number, bool down);
  void release_all();
  // The number of the button that is down, 0 when none.
  int down_button() const;

  // A user's click on a button: toggles it within the exclusive group, then runs the button
  // handler and the strip handler.
  void click_button(int number);
  std::function<void(int number)> on_button_click;
  std::function<void()> on_click;

 private:
  ToolbarButton& mutable_button(int number);
  std::vector<ToolbarButton> buttons_;
};

}  // namespace vellora::ui
