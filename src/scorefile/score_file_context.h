#pragma once
// What the score file's Load and Save work on: the edit context (the score, the registers, the
// settings, the progress report of a rebuild and the edit ports), the score document, the file
// dialog the file commands share, and the ports through which a load or a save changes the
// windows around the score.

#include <functional>
#include <string>

#include "editing/edit_context.h"
#include "score/score_document.h"
#include "ui/common_dialog.h"

namespace vellora {

struct ScoreFilePorts {
  // The notation window's caption.
  std::function<void(const std::string&)> set_notation_caption;
  // The settings dialog's beats box is emptied, and its staves box shows a count; their change
  // handlers run as when the user types there.
  std::function<void()> clear_beats_box;
  std::function<void(const std::string&)> show_staves_box;
  // Before a load from the menu: the tools and their buttons are released and the notation window
  // and the main frame repainted, so the dialog leaves no trace.
  std::function<void()> release_tools;
  // The main frame takes input, or not while a long conversion runs.
  std::function<void(bool)> set_main_enabled;
  // "Save Current Work?" with its saves; false when the user cancels.
  std::function<bool()> ask_to_save_current_work;
  // The check mark of the Immediate Translation menu item.
  std::function<void(bool)> check_immediate_translation;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("set_notation_caption", static_cast<bool>(set_notation_caption));
    visit("clear_beats_box", static_cast<bool>(clear_beats_box));
    visit("show_staves_box", static_cast<bool>(show_staves_box));
    visit("release_tools", static_cast<bool>(release_tools));
    visit("set_main_enabled", static_cast<bool>(set_main_enabled));
    visit("ask_to_save_current_work", static_cast<bool>(ask_to_save_current_work));
    visit("check_immediate_translation", static_cast<bool>(check_immediate_translation));
  }
};

struct ScoreFileContext : EditContext {
  ScoreDocument& doc;
  ui::CommonDialog& file_dialog;
  ScoreFilePorts& file_ports;
};

}  // namespace vellora
