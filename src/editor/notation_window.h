#pragma once
// The notation window Form1, a document window of the main frame.

#include "ui/control_array.h"
#include "ui/picture_box.h"
#include "ui/window.h"

namespace vellora {

class Application;

class NotationWindow : public ui::Window {
 public:
  explicit NotationWindow(Application& app);

  // The stave pictures, one per stave of each system line of the page; element 0 exists from the
  // start, the others are made when the score's shape is known.
  ui::ControlArray<ui::PictureBox> Picture1{this, "Picture1"};

 private:
  Application& app_;
};

}  // namespace vellora
