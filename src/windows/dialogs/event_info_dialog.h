#pragma once
// The "Event Info" dialog Form4: the stored fields of one event of the bar at the cursor, stepping
// through that bar's events, changing an event's beat, ticks, length, pitch and part, and deleting
// it.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/buttons.h"
#include "ui/spin_button.h"
#include "ui/text_box.h"
#include "ui/window.h"
#include "windows/dialogs/event_dialog_context.h"
#include "windows/dialogs/event_info_fill.h"

namespace vellora {

class EventInfoDialog : public ui::Window {
 public:
  explicit EventInfoDialog(EventDialogContext ctx);

  ui::Label Label2{this, "Label2"};
  ui::TextBox Text2{this, "Text2"};  // slot
  ui::Label Label1{this, "Label1"};
  ui::TextBox Text1{this, "Text1"};  // type name
  ui::Label Label3{this, "Label3"};
  ui::TextBox Text3{this, "Text3"};  // beat
  ui::SpinButton SpinButton3{this, "SpinButton3"};
  ui::Label Label4{this, "Label4"};
  ui::TextBox Text4{this, "Text4"};  // ticks
  ui::SpinButton SpinButton4{this, "SpinButton4"};
  ui::Label Label7{this, "Label7"};
  ui::TextBox Text7{this, "Text7"};  // note name
  ui::SpinButton SpinButton2{this, "SpinButton2"};
  ui::Label Label5{this, "Label5"};
  ui::TextBox Text5{this, "Text5"};  // sounding MIDI number
  ui::Label Label6{this, "Label6"};
  ui::TextBox Text6{this, "Text6"};  // length
  ui::SpinButton SpinButton5{this, "SpinButton5"};
  ui::Label Label8{this, "Label8"};
  ui::TextBox Text8{this, "Text8"};  // part
  ui::SpinButton SpinButton1{this, "SpinButton1"};
  ui::CommandButton Command2{this, "Command2"};  // previous
  ui::CommandButton Command1{this, "Command1"};  // Apply
  ui::CommandButton Command3{this, "Command3"};  // next
  ui::CommandButton Command4{this, "Command4"};  // Delete
  ui::CommandButton Command5{this, "Command5"};  // Close

  // Fills the boxes with the event in slot `slot` of the bar at the cursor, as the steps do.
  void show_event(int16_t slot);
  // Writes the boxes that the fill has values for, in the order of the dialog's rows.
  void show_fill(const EventInfoFill& fill);

 private:
  void step(int direction);
  void apply();
  void delete_event();
  void spin_part(int direction);
  void spin_midi(int direction);
  void spin_beat(int direction);
  void spin_ticks(int direction);
  void spin_length(int direction);
  // One pass of Apply on the event with id `id`; false when it is no longer in the bar.
  bool apply_pass(int32_t id, int16_t beat, int32_t ticks, float length);
  // Info_Slot as a slot of the bar at the cursor: lowered to the bar's count.
  int16_t info_slot_in_bar();
  void highlight(int16_t slot);
  int16_t bar_count() const;

  EventDialogContext ctx_;
};

}  // namespace vellora
