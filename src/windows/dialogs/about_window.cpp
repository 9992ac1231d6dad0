/*
 * Builds a fixed-size window with a picture, three labels and one button. The constructor sets
 * layout and handlers, while the name, version and picture are filled in by the load handler.
 */
#include "windows/dialogs/about_window.h"

#include <string>

#include "config/program_files.h"
#include "ui/dialog_service.h"
#include "windows/dialogs/title_picture.h"

namespace vellora {

namespace {
constexpr int32_t kWidth = 5730;
constexpr int32_t kHeight = 4425;
constexpr ui::Colour kTitleBlue = 0xFF0000;
}  // namespace

std::string version_text() {
  return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

AboutWindow::AboutWindow() : ui::Window("AboutVel") {
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({2400, 1800, kWidth, kHeight});
  title_picture.set_geometry({0, 0, kWidth, kHeight});
  // Geometry is in twips but the drawing scale is in pixels, so the load handler passes pixel
  // sizes to draw_title_picture.
  title_picture.set_scale(kWidth / ui::kTwipsPerPixel, kHeight / ui::kTwipsPerPixel);
  lblTitle.set_geometry({240, 120, kWidth - 480, 720});
  lblTitle.set_font({"Baskerville Old Face", 27.75, true, true});
  lblTitle.set_fore_colour(kTitleBlue);
  lblTitle.set_alignment(ui::Alignment::Centre);
  lblVersion.set_geometry({240, 900, kWidth - 480, 300});
  lblVersion.set_alignment(ui::Alignment::Centre);
  lblDescription.set_geometry({240, 1260, kWidth - 480, 600});
  lblDescription.set_alignment(ui::Alignment::Centre);
  lblDescription.set_caption("Braille music transcription from staff notation");
  // Centred by taking half the button's width from the middle: 5730 / 2 - 600 = 2265. The top is
  // 4425 - 600 = 3825, which leaves 225 twips of kHeight below the 375 high button.
  cmdOK.set_geometry({kWidth / 2 - 600, kHeight - 600, 1200, 375});
  cmdOK.set_caption("OK");
  set_default_button(&cmdOK);
  // The same button is default and cancel, so Enter and Esc both close the window.
  set_cancel_button(&cmdOK);
  cmdOK.on_click = [this] { unload(); };
  on_load = [this] { AboutVel_Load(); };
}

void AboutWindow::AboutVel_Load() {
  set_caption(std::string("About ") + ui::kAppTitle);
  lblVersion.set_caption(version_text());
  lblTitle.set_caption(ui::kAppTitle);
  // Cleared before drawing so that a repeated load does not paint over the earlier picture.
  title_picture.cls();
  draw_title_picture(title_picture.canvas(), title_picture.scale_width(), title_picture.scale_height());
  title_picture.refresh();
}

}  // namespace vellora
