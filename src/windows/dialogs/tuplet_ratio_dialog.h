#pragma once
// The "Tuplet" dialog: how many ticks one beat of a tuplet covers (Tuplet_Span), shown on the main
// frame's tuplet button.

#include "ui/buttons.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class TupletRatioDialog : public ui::Window {
 public:
  explicit TupletRatioDialog(EventDialogContext ctx);

  ui::OptionButton ratio_half_option{this, "Option1", "Ratio"};
  ui::OptionButton ratio_one_option{this, "Option2", "Ratio"};
  ui::OptionButton ratio_two_option{this, "Option3", "Ratio"};
  ui::CommandButton ok_button{this, "Command1"};

 private:
  void apply();

  EventDialogContext ctx_;
};

}  // namespace vellora
