#pragma once
// The main frame's marks that show device choices of the settings model: the size label and the
// MIDI Out check. Whatever changes them (a size command, the MIDI port, a snapshot put back) is
// written into the model at once, so that the preferences file is written from the model alone.

#include "score/device_choices.h"
#include "ui/buttons.h"
#include "ui/menu.h"

namespace vellora {

// Takes the marks' values into the model now and at every change, for the marks' lifetime.
void follow_device_marks(DeviceChoices& devices, ui::Label& size_label, ui::MenuItem& midi_out);

}  // namespace vellora
