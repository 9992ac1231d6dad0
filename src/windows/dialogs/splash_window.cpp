#include "windows/dialogs/splash_window.h"

#include "config/program_files.h"
#include "ui/dialog_service.h"
#include "windows/dialogs/about_window.h"
#include "windows/dialogs/title_picture.h"

namespace vellora {

namespace {
constexpr int32_t kWidth = 7155;
constexpr int32_t kHeight = 4290;
constexpr ui::Colour kTitleBlue = 0xFF0000;
constexpr ui::Colour kShadowGrey = 0x808080;
}  // namespace

SplashWindow::SplashWindow(SplashWindowContext ctx) : ui::Window("SplashVel"), ctx_(ctx) {
  // No frame, no caption bar, no control box. No title bar shows the caption; a screen reader names
  // the window by it, not by the program's name, which the main window has.
  set_caption("Starting Vellora");
  set_border_style(ui::BorderStyle::None);
  set_control_box(false);
  set_geometry({0, 0, kWidth, kHeight});
  title_picture.set_geometry({0, 0, kWidth, kHeight});
  // It takes the keyboard, so that a key closes the splash: a screen reader meets it by its name.
  title_picture.set_tooltip("Title picture");
  title_picture.set_caption("A stave of music with the program's name in braille");
  const ui::FontSpec title{"Baskerville Old Face", 72, true, true};
  lblProductName.set_geometry({0, 120, kWidth, 1560});
  lblShadow.set_geometry({75, 165, kWidth, 1560});
  for (ui::Label* label : {&lblShadow, &lblProductName}) {
    label->set_font(title);
    label->set_alignment(ui::Alignment::Centre);
  }
  lblProductName.set_fore_colour(kTitleBlue);
  lblShadow.set_fore_colour(kShadowGrey);
  lblVersion.set_geometry({kWidth - 3360, 1680, 3000, 330});
  lblVersion.set_font({"Arial", 12, true});
  lblVersion.set_alignment(ui::Alignment::Right);
  lblDescription.set_geometry({360, 3480, kWidth - 720, 330});
  lblDescription.set_font({"Arial", 10});
  lblDescription.set_alignment(ui::Alignment::Centre);
  lblDescription.set_caption("Braille music transcription from staff notation");

  // A click anywhere but on the shadow, or a key, closes the splash; closing it stops the timer.
  auto close = [this] { unload(); };
  title_picture.on_click = close;
  lblProductName.on_click = close;
  lblVersion.on_click = close;
  lblDescription.on_click = close;
  title_picture.on_key_down = [this](int, int) { unload(); };
  on_load = [this] { SplashVel_Load(); };
  on_unload = [this] { ctx_.frame.stop_splash_timer(); };
}

void SplashWindow::Hide_Splash() {
  if (visible()) hide();
}

void SplashWindow::SplashVel_Load() {
  title_picture.set_scale(kWidth / ui::kTwipsPerPixel, kHeight / ui::kTwipsPerPixel);
  title_picture.cls();
  draw_title_picture(title_picture.canvas(), title_picture.scale_width(), title_picture.scale_height());
  // Above every window at the top left of the screen, 480 x 285 pixels.
  set_stays_on_top(true);
  const ui::Geometry screen_place{0, 0, 480 * ui::kTwipsPerPixel, 285 * ui::kTwipsPerPixel};
  set_geometry(screen_place);
  title_picture.set_geometry(screen_place);
  lblVersion.set_caption(version_text());
  lblProductName.set_caption(ui::kAppTitle);
  lblShadow.set_caption(ui::kAppTitle);
  refresh();
  title_picture.refresh();
  ctx_.sounds.play((ctx_.files.sounds / kStartSoundFile).string(), false);
}

}  // namespace vellora
