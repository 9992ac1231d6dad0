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

  ui::CheckBox finger_1_check{this, "Check5"};
  ui::CheckBox finger_2_check{this, "Check4"};
  ui::CheckBox finger_3_check{this, "Check3"};
  ui::CheckBox finger_4_check{this, "Check2"};
  ui::CheckBox open_or_finger_5_check{this, "Check1"};  // open string or finger 5
  ui::CheckBox thumb_check{this, "Check6"};
  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton dismiss_button{this, "Command2"};

  // The form sees a typed character before the focused control: digits and letters toggle boxes.
  void Form_KeyPress(int key_ascii);
  // The openers start from no finger ticked.
  void clear_fingers();

 private:
  void insert_fingering();

  EventDialogContext ctx_;
};

}  // namespace vellora
