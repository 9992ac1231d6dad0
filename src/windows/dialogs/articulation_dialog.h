#pragma once
// The articulation dialog: the seven articulation bits of one event's flags, one check box each.

#include <cstdint>

#include "ui/buttons.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"

namespace vellora {

class ArticulationDialog : public ui::Window {
 public:
  explicit ArticulationDialog(EventDialogContext ctx);

  ui::CheckBox Check7{this, "Check7"};  // staccato
  ui::CheckBox Check1{this, "Check1"};  // staccatissimo
  ui::CheckBox Check2{this, "Check2"};  // mezzo-staccato
  ui::CheckBox Check3{this, "Check3"};  // martellato
  ui::CheckBox Check4{this, "Check4"};  // tenuto
  ui::CheckBox Check5{this, "Check5"};  // accent
  ui::CheckBox Check6{this, "Check6"};  // swell
  ui::CommandButton Command1{this, "Command1"};
  ui::CommandButton Command2{this, "Command2"};

  // Slot and bar of the event being edited, taken when the dialog became active.
  int16_t ArticEvent = 0;
  int16_t ArticBar = 0;
  // The bits the event had, then the bits to toggle.
  int32_t Artic_Mask = 0;

 private:
  void load_event_bits();
  void apply();

  EventDialogContext ctx_;
  // The event recorded at activation, found again by its id at OK (0: none), so that moving the
  // cursor to another stave or page while the dialog is open never changes some other event.
  int32_t artic_event_id_ = 0;
};

}  // namespace vellora
