#pragma once
// The splash window SplashVel: shown at the very start, closed by the main frame's splash_timer ten
// seconds after start-up ends, by a click on it or by a key.

#include "config/program_files.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/picture_box.h"
#include "ui/window.h"
#include "windows/common/frame_ports.h"

namespace vellora {

// What the splash window works with: the main frame whose timer closes it, the sound it plays and
// the program's files.
struct SplashWindowContext {
  FramePorts& frame;
  platform::Sounds& sounds;
  const ProgramFiles& files;
};

class SplashWindow : public ui::Window {
 public:
  explicit SplashWindow(SplashWindowContext ctx);

  // Hides the window when it is shown.
  void Hide_Splash();

  ui::PictureBox title_picture{this, "Image1"};
  // A grey copy of the title, a little right of it and lower, as its shadow.
  ui::Label lblShadow{this, "lblShadow"};
  ui::Label lblProductName{this, "lblProductName"};
  ui::Label lblVersion{this, "lblVersion"};
  ui::Label lblDescription{this, "lblDescription"};

 private:
  void SplashVel_Load();
  SplashWindowContext ctx_;
};

}  // namespace vellora
