#pragma once
// The boxes a time signature is entered in, the same on the stave tab and the bar tab: the count
// of beats with its spin, the note value with its spin, and the Common and Cut buttons.

#include "ui/buttons.h"
#include "ui/spin_button.h"
#include "ui/text_box.h"

namespace vellora {

struct TimeSignatureBoxes {
  ui::TextBox& count;
  ui::SpinButton& count_spin;
  ui::TextBox& value;
  ui::SpinButton& value_spin;
  ui::CommandButton& common;
  ui::CommandButton& cut;
};

// The count spins by one from 1 to 32; the note value halves and doubles from 2 to 32; Common
// writes "C" and Cut "/C" into the count and each empties the note value. The boxes' own change
// handlers take the result.
void wire_time_signature_boxes(const TimeSignatureBoxes& boxes);

}  // namespace vellora
