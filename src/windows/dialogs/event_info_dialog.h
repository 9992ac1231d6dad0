#pragma once
// The "Event Info" dialog: the stored fields of one event, stepping through the events of its bar,
// changing an event's beat, ticks, length, pitch and part, and deleting it. The event is the one a
// click in the notation chose (or a step reached): its buttons act on that event in its bar, not on
// the bar the pointer has crossed on its way to the dialog since.

#include <cstdint>
#include <functional>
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

  ui::Label event_number_label{this, "Label2"};
  ui::TextBox event_number_box{this, "Text2"};  // slot
  ui::Label event_type_label{this, "Label1"};
  ui::TextBox event_type_box{this, "Text1"};  // type name
  ui::Label beat_label{this, "Label3"};
  ui::TextBox beat_box{this, "Text3"};
  ui::SpinButton beat_spin{this, "SpinButton3"};
  ui::Label ticks_label{this, "Label4"};
  ui::TextBox ticks_box{this, "Text4"};
  ui::SpinButton ticks_spin{this, "SpinButton4"};
  ui::Label note_label{this, "Label7"};
  ui::TextBox note_box{this, "Text7"};  // note name
  ui::SpinButton note_spin{this, "SpinButton2"};
  ui::Label midi_number_label{this, "Label5"};
  ui::TextBox midi_number_box{this, "Text5"};  // sounding MIDI number
  ui::Label length_label{this, "Label6"};
  ui::TextBox length_box{this, "Text6"};
  ui::SpinButton length_spin{this, "SpinButton5"};
  ui::Label part_label{this, "Label8"};
  ui::TextBox part_box{this, "Text8"};
  ui::SpinButton part_spin{this, "SpinButton1"};
  ui::CommandButton previous_event_button{this, "Command2"};
  ui::CommandButton apply_button{this, "Command1"};
  ui::CommandButton next_event_button{this, "Command3"};
  ui::CommandButton delete_button{this, "Command4"};
  ui::CommandButton close_button{this, "Command5"};

  // Fills the boxes with the event in slot `slot` of the bar at the cursor, as the steps do.
  void show_event(int16_t slot);
  // Writes the boxes that the fill has values for, in the order of the dialog's rows; the event is
  // the one in slot Info_Slot of the bar at the cursor, which the buttons act on from now on.
  void show_fill(const EventInfoFill& fill);

 private:
  // Runs a button's press as the procedure named; a failure ends the press and shows the error box.
  void reported(const char* procedure, const std::function<void()>& press);
  void step(int direction);
  void apply();
  void delete_event();
  void spin_part(int direction);
  void spin_midi(int direction);
  void spin_beat(int direction);
  void spin_ticks(int direction);
  void spin_length(int direction);
  // Info_Slot as a slot of the bar at the cursor: lowered to the bar's count.
  int16_t info_slot_in_bar();
  void highlight(int16_t slot);
  int16_t bar_count() const;
  // Puts the cursor back on the bar of the event shown, with the time, key and bar geometry it was
  // shown in, and Info_Slot on that event's slot; the bar the cursor leaves loses its highlight.
  // False when no event is shown (Registers::Info_Event), or when it is no longer there to act on
  // (the page turned, another score loaded, the event gone): the boxes are emptied then.
  bool to_shown_bar();
  void empty_boxes();

  EventDialogContext ctx_;
};

}  // namespace vellora
