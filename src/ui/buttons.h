#pragma once
// Labels, frames and the button-like controls. Setting a value from code runs the click handler,
// as a user's click does.

#include <functional>
#include <string>

#include "ui/control.h"
#include "ui/recording_canvas.h"
#include "ui/rich_text.h"

namespace vellora::ui {

class Label : public Control {
 public:
  Label(Window* owner, std::string name, int index = -1);
  std::function<void()> on_click;
  void click();
  // Where the caption stands across the label: left (the default), right or centred.
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment alignment);
  // A label that shows a value names the label whose caption says what the value is, so that the
  // two are read out together; null for a label that stands on its own.
  const Label* caption_label() const { return caption_label_; }
  void set_caption_label(const Label* caption);

 private:
  Alignment alignment_ = Alignment::Left;
  const Label* caption_label_ = nullptr;
};

// A frame groups controls; option buttons inside one frame form one group.
class Frame : public Control {
 public:
  Frame(Window* owner, std::string name, int index = -1);
  // A frame that holds the window's status (the values the program shows as the user works):
  // drawn bare, without border or caption, and met by a screen reader as the window's status bar.
  bool status_area() const { return status_area_; }
  void set_status_area(bool status_area);

 private:
  bool status_area_ = false;
};

// The pictures a graphical button can show in place of a caption; the front end draws them in
// the desktop's own style.
enum class ButtonPicture { None, ArrowUp, ArrowDown };

class CommandButton : public Control {
 public:
  CommandButton(Window* owner, std::string name, int index = -1);
  // Pressing the button, by the user or from code.
  void click();
  ButtonPicture picture() const { return picture_; }
  void set_picture(ButtonPicture picture);
  // A drawing of the program's own that the button shows in place of a caption, in twips of a face
  // `face_width` x `face_height`; empty for none.
  const RecordingCanvas& face() const { return face_; }
  int32_t face_width() const { return face_width_; }
  int32_t face_height() const { return face_height_; }
  void set_face(RecordingCanvas face, int32_t width, int32_t height);
  std::function<void()> on_click;
  std::function<void(int key_code, int shift)> on_key_down;

 private:
  ButtonPicture picture_ = ButtonPicture::None;
  RecordingCanvas face_;
  int32_t face_width_ = 0;
  int32_t face_height_ = 0;
};

class CheckBox : public Control {
 public:
  CheckBox(Window* owner, std::string name, int index = -1);
  // 0 unchecked, 1 checked, 2 greyed.
  int value() const { return value_; }
  // Runs the click handler, even when the value is unchanged.
  void set_value(int value);
  // A user's click toggles between unchecked and checked.
  void click();
  std::function<void()> on_click;

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 private:
  int value_ = 0;
};

class OptionButton : public Control {
 public:
  // Option buttons with the same group name on one window exclude each other.
  OptionButton(Window* owner, std::string name, std::string group = {}, int index = -1);
  const std::string& group() const { return group_; }
  bool value() const { return value_; }
  // Setting true clears the others of the group and runs this button's click handler;
  // setting false only clears it.
  void set_value(bool value);
  void click() { set_value(true); }
  std::function<void()> on_click;
  // A mouse button released over the button (after its click).
  void mouse_up(int button, int shift, double x, double y);
  std::function<void(int button, int shift, double x, double y)> on_mouse_up;

  void save_state(ControlState& state) const override;
  bool holds_state(const ControlState& state) const override;
  void restore_state(const ControlState& state) override;

 private:
  std::string group_;
  bool value_ = false;
};

}  // namespace vellora::ui
