#include "ui/picture_box.h"

#include <utility>

namespace vellora::ui {

PictureBox::PictureBox(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::PictureBox, index) {}

void PictureBox::set_scale(double width, double height) {
  scale_width_ = width;
  scale_height_ = height;
  notify();
}

void PictureBox::set_mouse_pointer(MousePointer pointer) {
  if (mouse_pointer_ == pointer) return;
  mouse_pointer_ = pointer;
  notify();
}

void PictureBox::cls() {
  canvas_.clear();
  notify();
}

}  // namespace vellora::ui
