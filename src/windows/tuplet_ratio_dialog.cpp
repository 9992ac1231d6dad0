/*
 * Builds a small dialog with three tuplet ratios and, on OK, stores the span of the chosen one and
 * writes its ratio on a main frame button.
 */
#include "windows/tuplet_ratio_dialog.h"

#include <string>
#include <utility>

#include "windows/main_frame.h"

namespace vellora {

TupletRatioDialog::TupletRatioDialog(EventDialogContext ctx)
    : ui::Window("TupletRatio"), ctx_(std::move(ctx)) {
  set_caption("Tuplet");
  set_border_style(ui::BorderStyle::FixedDialog);
  set_geometry({4200, 3000, 2595, 1935});
  Option1.set_geometry({240, 120, 1095, 300});
  Option1.set_caption("1:0.5");
  Option2.set_geometry({240, 480, 1095, 300});
  Option2.set_caption("1:1");
  // One option is set from the start, so OK finds a ratio even when nothing was clicked.
  Option2.set_value(true);
  Option3.set_geometry({240, 840, 1095, 300});
  Option3.set_caption("1:2");
  Command1.set_geometry({720, 1320, 1095, 375});
  Command1.set_caption("OK");
  set_default_button(&Command1);
  Command1.on_click = [this] { apply(); };
}

void TupletRatioDialog::apply() {
  struct Ratio {
    const ui::OptionButton& option;
    int16_t span;
    const char* text;
  };
  // The span follows the ratio's second number, with 64 for 1: 0.5 gives 32 and 2 gives 128.
  for (const Ratio& r :
       {Ratio{Option1, 32, "1:0.5"}, Ratio{Option2, 64, "1:1"}, Ratio{Option3, 128, "1:2"}}) {
    if (!r.option.value()) continue;
    ctx_.rhythm.Tuplet_Span = r.span;
    ctx_.MDIForm1.Command7.set_caption(std::string(44, ' ') + r.text);
  }
  hide();
}

}  // namespace vellora
