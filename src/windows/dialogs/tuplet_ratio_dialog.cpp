/*
 * Offers three tuplet ratios as option buttons and, on OK, writes the chosen span to the shared
 * rhythm state and its text to the main frame, with one table serving both directions.
 */
#include "windows/dialogs/tuplet_ratio_dialog.h"

#include <string>
#include <utility>

namespace vellora {

namespace {

// The option is a pointer to member, so the constant table can be applied to whichever dialog
// object is at hand.
struct Ratio {
  ui::OptionButton TupletRatioDialog::*option;
  int16_t span;
  const char* text;
};
// 1:1 stands at 64, so 1:0.5 halves it to 32 and 1:2 doubles it to 128.
constexpr Ratio kRatios[] = {{&TupletRatioDialog::ratio_half_option, 32, "1:0.5"},
                             {&TupletRatioDialog::ratio_one_option, 64, "1:1"},
                             {&TupletRatioDialog::ratio_two_option, 128, "1:2"}};

}  // namespace

TupletRatioDialog::TupletRatioDialog(EventDialogContext ctx)
    : ui::Window("TupletRatio"), ctx_(std::move(ctx)) {
  set_caption("Tuplet");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 3000, 2595, 1935});
  ratio_half_option.set_geometry({240, 120, 1095, 300});
  ratio_half_option.set_caption("1:0.5");
  ratio_one_option.set_geometry({240, 480, 1095, 300});
  ratio_one_option.set_caption("1:1");
  ratio_one_option.set_value(true);
  ratio_two_option.set_geometry({240, 840, 1095, 300});
  ratio_two_option.set_caption("1:2");
  ok_button.set_geometry({720, 1320, 1095, 375});
  ok_button.set_caption("OK");
  set_default_button(&ok_button);
  ok_button.on_click = [this] { apply(); };
  // It opens on the ratio in force, which has the focus: a ratio chosen and left with Esc is not
  // shown as if it held.
  on_activate = [this] {
    // A Tuplet_Span other than 32, 64 or 128 matches no row, and selection and focus are then left
    // alone.
    for (const Ratio& r : kRatios) {
      if (r.span != ctx_.rhythm.Tuplet_Span) continue;
      ui::OptionButton& option = this->*r.option;
      option.set_value(true);
      option.set_focus();
    }
  };
}

void TupletRatioDialog::apply() {
  for (const Ratio& r : kRatios) {
    if (!(this->*r.option).value()) continue;
    ctx_.rhythm.Tuplet_Span = r.span;
    ctx_.frame.show_tuplet_caption(std::string(44, ' ') + r.text);
  }
  hide();
}

}  // namespace vellora
