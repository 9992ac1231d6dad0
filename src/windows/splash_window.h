#pragma once
// The splash window SplashVel: shown at the very start, closed by Timer1 ten seconds after start-up
// ends, by a click on it or by a key.

#include "ui/buttons.h"
#include "ui/picture_box.h"
#include "ui/window.h"

namespace vellora {

class Application;

class SplashWindow : public ui::Window {
 public:
  explicit SplashWindow(Application& app);

  ui::PictureBox Image1{this, "Image1"};
  // A grey copy of the title, a little right of it and lower, as its shadow.
  ui::Label lblShadow{this, "lblShadow"};
  ui::Label lblProductName{this, "lblProductName"};
  ui::Label lblVersion{this, "lblVersion"};
  ui::Label lblDescription{this, "lblDescription"};

 private:
  void SplashVel_Load();
  Application& app_;
};

}  // namespace vellora
