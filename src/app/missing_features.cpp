// The ports whose subsystems the program does not have yet, bound in this one place to nothing.
// Each names the feature that will bind it; the README lists the same features as not done yet.

#include "app/application.h"

namespace vellora {

void Application::bind_missing_features() {
  // MIDI output and playback: no device is opened and no note sounds.
  edit_ports.Midi_Midi_Sound_Note = [] {};
  edit_ports.Midi_Open = [] {};
  edit_ports.Midi_Close = [] {};
  edit_ports.Midi_Midi_On = [] {};
  edit_ports.Midi_Midi_Off = [] {};
  // Playback: there is no stop window to hide.
  stave_view_ports.hide_stop_window = [] {};
}

}  // namespace vellora
