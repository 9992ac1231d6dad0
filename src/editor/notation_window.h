#pragma once
// The notation window Form1, a document window of the main frame.

#include "ui/window.h"

namespace vellora {

class Application;

class NotationWindow : public ui::Window {
 public:
  explicit NotationWindow(Application& app);

 private:
  Application& app_;
};

}  // namespace vellora
