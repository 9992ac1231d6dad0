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
  // Notation drawing: the stave views are neither unloaded, made nor sized.
  edit_ports.Unload_Stave_Views = [] {};
  edit_ports.Notation_DefineStaves = [] {};
  edit_ports.Set_Pic_Height = [] {};
  // Notation drawing: the settings dialog's stave preview draws nothing.
  window_ports.Display_Stave_Settings = [] {};
  // Notation editor: the zoom steps keep their default sizes.
  window_ports.Size_Table = [] {};
  // Event dialogs: the repeat options dialog does not open.
  window_ports.Show_RptOption = [] {};
}

}  // namespace vellora
