#pragma once
// The articulation dialog: the seven articulation bits of one event's flags, one check box each,
// showing the marks the event carries whenever it comes up or becomes active again.

#include <cstdint>

#include "ui/buttons.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class ArticulationDialog : public ui::Window {
 public:
  explicit ArticulationDialog(EventDialogContext ctx);

  ui::CheckBox staccato_check{this, "Check7"};
  ui::CheckBox staccatissimo_check{this, "Check1"};
  ui::CheckBox mezzo_staccato_check{this, "Check2"};
  ui::CheckBox martellato_check{this, "Check3"};
  ui::CheckBox tenuto_check{this, "Check4"};
  ui::CheckBox accent_check{this, "Check5"};
  ui::CheckBox swell_check{this, "Check6"};
  ui::CommandButton ok_button{this, "Command1"};
  ui::CommandButton dismiss_button{this, "Command2"};

  // Shows the dialog for the selected event, the one a click with the articulation tool found.
  void open_for_selected_event();
  // Showing, it shows again the marks its event carries: an edit behind it has changed them.
  void show_marks_again();

  // Slot and bar of the event being edited, taken when the dialog was opened for it.
  int16_t ArticEvent = 0;
  int16_t ArticBar = 0;
  // The bits the event has, then the bits to toggle.
  int32_t Artic_Mask = 0;

 private:
  void take_selected_event();
  void load_event_bits();
  void apply();

  EventDialogContext ctx_;
  // The event the dialog was opened for, found again by its id whenever the dialog shows its marks
  // and at OK (0: none), so that a pointer moved over other notes or a cursor moved to another
  // stave or page while the dialog is open never makes it show or change some other event.
  int32_t artic_event_id_ = 0;
};

}  // namespace vellora
