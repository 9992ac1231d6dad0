#pragma once
// What the MIDI import works on: the score model and the edits it makes through the edit context,
// the score document it fills (stave table and names, title, tempo, the file's path), and the
// ports through which it asks the settings dialog for what only the dialog holds.

#include <functional>
#include <string>

#include "editing/edit_context.h"
#include "score/score_document.h"
#include "ui/port.h"

namespace vellora {

struct MidiImportPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The settings dialog keeps the stave names the import writes: its next change of the stave
  // count only arms it again.
  ui::Port<void()> keep_stave_names{this, "keep_stave_names"};
  // The settings dialog's beats-per-bar box is emptied, as its change handler takes it.
  ui::Port<void()> clear_beats_box{this, "clear_beats_box"};
  // The main frame clears its tool and its buttons.
  ui::Port<void()> clear_tools{this, "clear_tools"};
  // The notation window and the main frame repaint.
  ui::Port<void()> refresh_windows{this, "refresh_windows"};
  // The preferences file `name` is read into the settings and a fresh empty score is made; a
  // failure passes on.
  ui::Port<void(const std::string& name)> read_preferences{this, "read_preferences"};
  // The style in force is read again.
  ui::Port<void()> read_style{this, "read_style"};
};

// The import writes nearly all of the model and links ties and slurs through edits: all of it.
struct MidiImportContext : EditContext {
  ScoreDocument& doc;
  MidiImportPorts& midi_ports;
};

}  // namespace vellora
