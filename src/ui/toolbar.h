#pragma once
// A tool strip of buttons, each with a key, a tooltip and a picture; buttons of the exclusive
// group stand at most one down at a time.

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/recording_canvas.h"

namespace vellora::ui {

struct ToolbarButton {
  std::string key;
  std::string tooltip;
  // The face: a text in the strip's font, or a drawing (in twips of the strip's face size), which
  // the button shows in place of the text.
  std::string face_text;
  RecordingCanvas face;
  bool down = false;
};

class Toolbar : public Control {
 public:
  Toolbar(Window* owner, std::string name);

  void add_button(std::string key, std::string tooltip, std::string face_text = {});
  int button_count() const { return static_cast<int>(buttons_.size()); }
  // Buttons are numbered from 1; failure 9 outside.
  const ToolbarButton& button(int number) const;
  // Gives a button a drawn face, `face_width` x `face_height` twips.
  void set_face(int number, const RecordingCanvas& face);
  int32_t face_width() const { return face_width_; }
  int32_t face_height() const { return face_height_; }
  void set_face_size(int32_t width, int32_t height);

  // Shows a button down or up without running a handler (code keeping the strip in step).
  void set_down(int number, bool down);
  void release_all();
  // The number of the button that is down, 0 when none.
  int down_button() const;

  // A user's click on a button: toggles it within the exclusive group, then runs the button
  // handler and the strip handler.
  void click_button(int number);
  // The button that was down when the last click began, 0 when none: a handler that keeps its own
  // order of steps reads what the strip showed before the click changed it.
  int down_before_click() const { return down_before_click_; }
  // The state of a strip is the button that is down (0 for none).
  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;
  std::function<void(int number)> on_button_click;
  std::function<void()> on_click;

 private:
  ToolbarButton& mutable_button(int number);
  std::vector<ToolbarButton> buttons_;
  int32_t face_width_ = 0;
  int32_t face_height_ = 0;
  int down_before_click_ = 0;
};

}  // namespace vellora::ui
