#pragma once
// What the score file's Load and Save work on: the edit context (the score, the registers, the
// settings, the progress report of a rebuild and the edit ports), the score document, the file
// dialog the file commands share, and the ports through which a load or a save changes the
// windows around the score.

#include <functional>
#include <string>

#include "editing/edit_context.h"
#include "score/score_document.h"
#include "scorefile/score_file.h"
#include "ui/common_dialog.h"
#include "ui/port.h"

namespace vellora {

struct ScoreFilePorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The notation window's caption.
  ui::Port<void(const std::string&)> set_notation_caption{this, "set_notation_caption"};
  // The settings dialog's beats box is emptied, and its staves box shows a count; their change
  // handlers run as when the user types there.
  ui::Port<void()> clear_beats_box{this, "clear_beats_box"};
  ui::Port<void(const std::string&)> show_staves_box{this, "show_staves_box"};
  // The main frame takes input, or not while a long conversion runs.
  ui::Port<void(bool)> set_main_enabled{this, "set_main_enabled"};
  // The braille of the score before goes: the braille window is emptied and put away, and the
  // notation window shows the new score.
  ui::Port<void()> show_new_score{this, "show_new_score"};
  // The score file at a path (file-system encoding) read whole, as read_score_file_at reads it
  // from the disk; a holder of a file's contents in memory may give them without reading again.
  ui::Port<ScoreFileContents(const std::string&)> read_file{this, "read_file"};
};

// A load orders bars, links ties and rebuilds the staves through edits: the whole edit context.
struct ScoreFileContext : EditContext {
  ScoreDocument& doc;
  ui::CommonDialog& file_dialog;
  ScoreFilePorts& file_ports;
};

}  // namespace vellora
