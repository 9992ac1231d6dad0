#pragma once
// The About window AboutVel: the program's name and version over its picture, closed by OK.

#include <string>

#include "ui/buttons.h"
#include "ui/picture_box.h"
#include "ui/window.h"

namespace vellora {

class AboutWindow : public ui::Window {
 public:
  AboutWindow();

  ui::PictureBox title_picture{this, "Image1"};
  ui::Label lblTitle{this, "lblTitle"};
  ui::Label lblVersion{this, "lblVersion"};
  ui::Label lblDescription{this, "lblDescription"};
  ui::CommandButton cmdOK{this, "cmdOK"};

 private:
  void AboutVel_Load();
};

// "Version " and the major, minor and revision numbers.
std::string version_text();

}  // namespace vellora
