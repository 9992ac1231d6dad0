#pragma once
// What the MIDI import works on: the score model and the edits it makes through the edit context,
// the score document it fills (stave table and names, title, tempo, the file's path), and the
// ports through which it asks the settings dialog for what only the dialog holds.

#include <functional>

#include "editing/edit_context.h"
#include "score/score_document.h"

namespace vellora {

struct MidiImportPorts {
  // The settings dialog keeps the stave names the import writes: its next change of the stave
  // count only arms it again.
  std::function<void()> keep_stave_names;
  // The settings dialog's beats-per-bar box is emptied, as its change handler takes it.
  std::function<void()> clear_beats_box;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("keep_stave_names", static_cast<bool>(keep_stave_names));
    visit("clear_beats_box", static_cast<bool>(clear_beats_box));
  }
};

struct MidiImportContext : EditContext {
  ScoreDocument& doc;
  MidiImportPorts& midi_ports;
};

}  // namespace vellora
