#pragma once
// What the NIFF import works on: the score model and the edits it makes through the edit context,
// its own reading state, the score document it fills (stave table and names, first bar number,
// title, the file's path), and the ports through which File Load Niff asks the windows for the
// tools, the preferences and the pointers.

#include <functional>
#include <string>

#include "editing/edit_context.h"
#include "niff/niff_read_state.h"
#include "score/score_document.h"
#include "ui/port.h"

namespace vellora {

struct NiffPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The main frame clears its tool and its buttons.
  ui::Port<void()> clear_tools{this, "clear_tools"};
  // The notation window and the main frame repaint.
  ui::Port<void()> refresh_windows{this, "refresh_windows"};
  // The preferences file `name` is read into the settings and a fresh empty score is made; a
  // failure passes on.
  ui::Port<void(const std::string& name)> read_preferences{this, "read_preferences"};
  // The style in force is read again.
  ui::Port<void()> read_style{this, "read_style"};
  // The stave pictures take the editing pointer again and the main frame the default one.
  ui::Port<void()> show_ready_pointers{this, "show_ready_pointers"};
  // The braille of the score before goes: the braille window is emptied and put away, and the
  // notation window shows the new score.
  ui::Port<void()> show_new_score{this, "show_new_score"};
  // The notation window is titled "Notation - Untitled" and maximized.
  ui::Port<void()> show_untitled_notation{this, "show_untitled_notation"};
};

// The import writes nearly all of the model and overwrites notes and rebuilds through edits: all of it.
struct NiffContext : EditContext {
  NiffReadState& niff;
  ScoreDocument& doc;
  NiffPorts& niff_ports;
};

}  // namespace vellora
