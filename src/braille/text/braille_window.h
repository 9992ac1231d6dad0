#pragma once
// The braille window Form2, a document window of the main frame.

#include "ui/window.h"

namespace vellora {

class Application;

class BrailleWindow : public ui::Window {
 public:
  explicit BrailleWindow(Application& app);

 private:
  Application& app_;
};

}  // namespace vellora
