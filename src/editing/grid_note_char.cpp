/*
 * Presets the registers and the button, has Notation_Get_Note_Char work out the glyph with
 * Quantise as the length, and returns Cur_Glyph.
 */
#include "editing/grid_note_char.h"

#include "score/note_glyph.h"

namespace vellora {

int32_t grid_note_char(const ScoreTables& score, Registers& reg, const ToolState& tool,
                       ui::DialogService& dialogs, EntryPoint& at) {
  reg.Note_Name = "64";
  at.button = 1;
  Notation_Get_Note_Char(
      NoteCharContext{score, reg, static_cast<float>(tool.Quantise), tool.Current_Part, dialogs}, at);
  return reg.Cur_Glyph;
}

}  // namespace vellora
