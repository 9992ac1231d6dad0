#include "windows/dialogs/tuplet_ratio_dialog.h"

#include <string>
#include <utility>

namespace vellora {

namespace {

struct Ratio {
  ui::OptionButton TupletRatioDialog::*option;
  int16_t span;
  const char* text;
};
constexpr Ratio kRatios[] = {{&TupletRatioDialog::Option1, 32, "1:0.5"},
                             {&TupletRatioDialog::Option2, 64, "1:1"},
                             {&TupletRatioDialog::Option3, 128, "1:2"}};

}  // namespace

TupletRatioDialog::TupletRatioDialog(EventDialogContext ctx)
    : ui::Window("TupletRatio"), ctx_(std::move(ctx)) {
  set_caption("Tuplet");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 3000, 2595, 1935});
  Option1.set_geometry({240, 120, 1095, 300});
  Option1.set_caption("1:0.5");
  Option2.set_geometry({240, 480, 1095, 300});
  Option2.set_caption("1:1");
  Option2.set_value(true);
  Option3.set_geometry({240, 840, 1095, 300});
  Option3.set_caption("1:2");
  Command1.set_geometry({720, 1320, 1095, 375});
  Command1.set_caption("OK");
  set_default_button(&Command1);
  Command1.on_click = [this] { apply(); };
  // It opens on the ratio in force, which has the focus: a ratio chosen and left with Esc is not
  // shown as if it held.
  on_activate = [this] {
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
