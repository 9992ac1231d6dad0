#pragma once
// What the braille music file commands work on: the message boxes, the unsaved-changes flag, the
// document's file path, the file dialog the file commands share, the braille window's text, and
// the ports through which they name the file in the braille window's caption and switch the MIDI
// output off and on.

#include <functional>
#include <string>

#include "editing/edit_context.h"
#include "score/registers.h"
#include "score/score_document.h"
#include "ui/common_dialog.h"
#include "ui/dialog_service.h"
#include "ui/rich_text.h"

namespace vellora {

struct BrailleFilePorts {
  // The braille window's caption.
  std::function<void(const std::string&)> set_braille_caption;
  // The braille window shows a braille music file's text in place of its own.
  std::function<void(const std::string&)> show_braille_text;
  // The braille window's text was read from a file: it is the braille as made, with no
  // corrections of its own yet.
  std::function<void()> keep_braille_as_made;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("set_braille_caption", static_cast<bool>(set_braille_caption));
    visit("show_braille_text", static_cast<bool>(show_braille_text));
    visit("keep_braille_as_made", static_cast<bool>(keep_braille_as_made));
  }
};

struct BrailleFileContext {
  ui::DialogService& dialogs;
  Registers& reg;
  ScoreDocument& doc;
  ui::CommonDialog& file_dialog;
  // The braille window's text (Form2.Text1), the braille document as the transcriber left it.
  const ui::RichText& braille;
  BrailleFilePorts& ports;
  // Midi_Midi_Off and Midi_Midi_On.
  EditPorts& edit_ports;
};

}  // namespace vellora
