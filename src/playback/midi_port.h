#pragma once
// Opening, resetting and closing the MIDI output, with the port's state shown on the main frame:
// the "midi" button green while the port is open and red when it is closed or failed to open, and
// the "MIDI &Out" entry checked while output is enabled.

#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "playback/midi_state.h"
#include "ui/dialog_service.h"
#include "ui/geometry.h"

namespace vellora {

inline constexpr ui::Colour kPortOpenColour = 65280;  // green
inline constexpr ui::Colour kPortClosedColour = 255;  // red

struct MidiPortContext {
  platform::MidiOutput& midi;
  MidiState& state;
  // The device to open: -1 the default device, 0.. an output device.
  const int32_t& Midi_Device_Id;
  // The main frame shows the state: the "midi" button (midi_port_button) in the port's colour, the
  // "MIDI &Out" entry checked or not.
  std::function<void(ui::Colour)> show_port_colour;
  std::function<void(bool)> check_midi_out;
  ui::DialogService& dialogs;
};

// Opens device Midi_Device_Id; output is enabled, the entry checked and the button green when it
// opened, else all three show it closed.
void Midi_Open(const MidiPortContext& ctx);
// Silences the open port (all notes off), or opens it again when that fails; the button shows the
// result. Midi_Enabled and the check mark stay.
void Midi_Midi_On(const MidiPortContext& ctx);
// Closes the port; the button turns red. Midi_Enabled and the check mark stay.
void Midi_Midi_Off(const MidiPortContext& ctx);
// Closes the port at shutdown and before a score is loaded: output is disabled, unless the close
// failed, when it still counts as open.
void Midi_Close(const MidiPortContext& ctx);

}  // namespace vellora
