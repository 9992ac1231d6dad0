/*
 * Copies a label's caption and a menu item's check mark into the device choices, at once and on
 * each later notification.
 */
#include "windows/common/device_marks.h"

namespace vellora {

void follow_device_marks(DeviceChoices& devices, ui::Label& size_label, ui::MenuItem& midi_out) {
  devices.Start_Size = size_label.caption();
  devices.Midi_Out = midi_out.checked();
  // Both callbacks hold references, so devices must outlive the two subscriptions.
  size_label.subscribe(
      [&devices, &size_label](const ui::Control&) { devices.Start_Size = size_label.caption(); });
  midi_out.subscribe([&devices, &midi_out](const ui::MenuItem&) { devices.Midi_Out = midi_out.checked(); });
}

}  // namespace vellora
