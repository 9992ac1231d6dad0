/*
 * Connects the spins and the two sign buttons of a time signature entry to its text boxes.
 */
#include "windows/settings/time_signature_boxes.h"

#include "windows/settings/spin_steps.h"

namespace vellora {

namespace {

constexpr double kMostBeats = 32;

}  // namespace

void wire_time_signature_boxes(const TimeSignatureBoxes& boxes) {
  // The handlers capture the boxes, not the struct, which may be a temporary as in wire_stave_tab;
  // the boxes must outlive the handlers.
  ui::TextBox& count = boxes.count;
  ui::TextBox& value = boxes.value;
  boxes.count_spin.on_spin_down = [&count] { spin_down(count, -1, 1); };
  boxes.count_spin.on_spin_up = [&count] { spin_up(count, 1, kMostBeats); };
  boxes.value_spin.on_spin_down = [&value] { halve_down(value); };
  boxes.value_spin.on_spin_up = [&value] { double_up(value); };
  boxes.common.on_click = [&count, &value] {
    count.set_text("C");
    value.set_text("");
  };
  boxes.cut.on_click = [&count, &value] {
    count.set_text("/C");
    value.set_text("");
  };
}

}  // namespace vellora
