#pragma once
// What the NIFF import works on: the score model and the edits it makes through the edit context,
// its own reading state, the score document it fills (stave table and names, first bar number,
// title, the file's path), and the ports through which File Load Niff asks the windows for the
// save question, the file dialog, the tools, the preferences and the pointers.

#include <functional>
#include <optional>
#include <string>

#include "editing/edit_context.h"
#include "niff/niff_read_state.h"
#include "score/score_document.h"

namespace vellora {

struct NiffPorts {
  // "Save Current Work?" with Yes, No and Cancel; false for Cancel.
  std::function<bool()> ask_to_save_current_work;
  // The open-file dialog "Load NIF File" for NIF files, opened with no file name; a file chosen
  // becomes the dialog's folder. Nothing or an empty name when the user cancels.
  std::function<std::optional<std::string>()> choose_niff_file;
  // The main frame clears its tool and its buttons.
  std::function<void()> clear_tools;
  // The notation window and the main frame repaint.
  std::function<void()> refresh_windows;
  // The preferences file `name` is read into the settings and a fresh empty score is made; a
  // failure passes on.
  std::function<void(const std::string& name)> read_preferences;
  // The style in force is read again.
  std::function<void()> read_style;
  // The stave pictures take the editing pointer again and the main frame the default one.
  std::function<void()> show_ready_pointers;
  // The notation window is titled "Notation - Untitled" and maximized.
  std::function<void()> show_untitled_notation;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("ask_to_save_current_work", static_cast<bool>(ask_to_save_current_work));
    visit("choose_niff_file", static_cast<bool>(choose_niff_file));
    visit("clear_tools", static_cast<bool>(clear_tools));
    visit("refresh_windows", static_cast<bool>(refresh_windows));
    visit("read_preferences", static_cast<bool>(read_preferences));
    visit("read_style", static_cast<bool>(read_style));
    visit("show_ready_pointers", static_cast<bool>(show_ready_pointers));
    visit("show_untitled_notation", static_cast<bool>(show_untitled_notation));
  }
};

struct NiffContext : EditContext {
  NiffReadState& niff;
  ScoreDocument& doc;
  NiffPorts& niff_ports;
};

}  // namespace vellora
