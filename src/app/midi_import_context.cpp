/*
 * Gives the MIDI import its context and its ports; the ports it has in common with the NIFF import
 * come from bind_score_import_ports.
 */
#include "app/application.h"
#include "app/score_import_ports.h"

namespace vellora {

MidiImportContext Application::midi_import_context() {
  return MidiImportContext{edit_context(), doc, midi_import_ports};
}

void Application::bind_midi_import_ports() {
  MidiImportPorts& p = midi_import_ports;
  p.keep_stave_names = [this] { settings_dialog.Staves_Change_Armed = false; };
  p.clear_beats_box = [this] { settings_dialog.beats_box.set_text(""); };
  bind_score_import_ports(*this, p);
}

}  // namespace vellora
