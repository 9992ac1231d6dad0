#pragma once
// The page marking dialog: print page and print system marks (kinds 28 and 29), which tell the
// braille where the pages and systems of the printed edition begin.

#include "ui/buttons.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class PageMarkingDialog : public ui::Window {
 public:
  explicit PageMarkingDialog(EventDialogContext ctx);

  ui::CheckBox Print_Page{this, "Print_Page"};
  ui::TextBox Print_Page_No{this, "Print_Page_No"};
  ui::CheckBox Print_System{this, "Print_System"};
  ui::TextBox Print_System_No{this, "Print_System_No"};
  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton dismiss_button{this, "Command2"};

 private:
  void insert_marks();

  EventDialogContext ctx_;
};

}  // namespace vellora
