#include "windows/dialogs/repeat_options_dialog.h"

#include "ui/geometry.h"

namespace vellora {

RepeatOptionsDialog::RepeatOptionsDialog(Settings& settings) : ui::Window("RptOption"), settings_(settings) {
  set_caption("Repeat Options");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({3000, 2250, 4500, 3750});
  simple_repeats_option.set_geometry({480, 480, 2415, 375});
  simple_repeats_option.set_caption("Simple Repeats");
  complex_repeats_option.set_geometry({480, 1080, 2415, 375});
  complex_repeats_option.set_caption("Complex Repeats");
  ok_button.set_geometry({1680, 2520, 1095, 375});
  ok_button.set_caption("OK");
  set_default_button(&ok_button);
  // The choice holds from the click on; OK only closes.
  simple_repeats_option.on_click = [this] {
    Simple_Repeats = true;
    settings_.Complex_Repeats = false;
  };
  complex_repeats_option.on_click = [this] {
    settings_.Complex_Repeats = true;
    Simple_Repeats = false;
  };
  ok_button.on_click = [this] { hide(); };
  // It opens on the search in force: the simple one while the complex one is off.
  on_activate = [this] {
    ui::OptionButton& in_force = settings_.Complex_Repeats ? complex_repeats_option : simple_repeats_option;
    if (!in_force.value()) in_force.set_value(true);
    in_force.set_focus();
  };
  // It stands above every window, 300 x 250 pixels at 200, 150.
  on_load = [this] {
    set_stays_on_top(true);
    set_geometry({200 * ui::kTwipsPerPixel, 150 * ui::kTwipsPerPixel, 300 * ui::kTwipsPerPixel,
                  250 * ui::kTwipsPerPixel});
  };
}

}  // namespace vellora
