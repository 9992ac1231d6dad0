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
#include "ui/port.h"
#include "ui/rich_text.h"

namespace vellora {

struct BrailleFilePorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The braille window's caption.
  ui::Port<void(const std::string&)> set_braille_caption{this, "set_braille_caption"};
  // When the braille window holds edits saved nowhere, which a load would replace: "Save Current
  // Work?" with its saves; false when the user cancels. True at once when there are none.
  ui::Port<bool()> ask_to_save_edited_braille{this, "ask_to_save_edited_braille"};
  // The braille window shows a braille music file's text in place of its own, and comes forward
  // when it was hidden. When there is no memory to show it, std::bad_alloc with the window's text
  // as it was.
  ui::Port<void(const std::string&)> show_braille_text{this, "show_braille_text"};
  // The braille window's text was read from a file: it is the braille as made, with no
  // corrections of its own yet.
  ui::Port<void()> keep_braille_as_made{this, "keep_braille_as_made"};
};

struct BrailleFileContext {
  ui::DialogService& dialogs;
  Registers& reg;
  ScoreDocument& doc;
  ui::CommonDialog& file_dialog;
  // The braille window's text (braille_window.braille_box), the braille document as the transcriber left it.
  const ui::RichText& braille;
  BrailleFilePorts& ports;
  // Midi_Midi_Off and Midi_Midi_On.
  EditPorts& edit_ports;
};

}  // namespace vellora
