#pragma once
// The "Fingering" dialog: a fingering event (kind 21) whose text is the mask of the ticked
// fingers, at the time of the selected note.

#include "ui/buttons.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class FingeringDialog : public ui::Window {
 public:
  explicit FingeringDialog(EventDialogContext ctx);

  ui::CheckBox Check5{this, "Check5"};  // finger 1
  ui::CheckBox Check4{this, "Check4"};  // finger 2
  ui::CheckBox Check3{this, "Check3"};  // finger 3
  ui::CheckBox Check2{this, "Check2"};  // finger 4
  ui::CheckBox Check1{this, "Check1"};  // open string or finger 5
  ui::CheckBox Check6{this, "Check6"};  // thumb
  ui::CommandButton Command1{this, "Command1"};
  ui::CommandButton Command2{this, "Command2"};

  // The form sees a typed character before the focused control: digits and letters toggle boxes.
  void Form_KeyPress(int key_ascii);
  // The openers start from no finger ticked.
  void clear_fingers();

 private:
  void insert_fingering();

  EventDialogContext ctx_;
};

}  // namespace vellora
