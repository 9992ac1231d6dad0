#pragma once
// The "Dynamics/Expression Editor": one expression event (kind 20) in the bar at the cursor, a
// typed text or one of the music font's symbols.

#include <cstdint>

#include "ui/buttons.h"
#include "ui/spin_button.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class DynamicsDialog : public ui::Window {
 public:
  explicit DynamicsDialog(EventDialogContext ctx);

  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton dismiss_button{this, "Command2"};
  ui::CommandButton symbols_button{this, "Command3"};
  ui::TextBox expression_box{this, "Text1"};
  ui::TextBox symbol_box{this, "Text2"};
  ui::SpinButton symbol_spin{this, "SpinButton1"};
  ui::CheckBox slashed_turn_check{this, "Check1"};
  ui::Label turn_label{this, "Label1"};
  ui::Label slash_label{this, "Label2"};

  // Row of the symbol shown (1..26).
  int16_t Symbol_Index = 1;

  // The Dynamics/Expression command: the text box emptied and the slash box reset, then shown.
  void open_for_text();

 private:
  void show_symbols();
  void spin(int direction);
  void insert_expression();
  void close();

  EventDialogContext ctx_;
};

}  // namespace vellora
