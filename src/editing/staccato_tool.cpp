/*
 * Flips the staccato bit of the selected note, then marks the score changed and redraws.
 */
#include "editing/staccato_tool.h"

#include "editing/edit_context.h"
#include "editing/note_tools.h"

namespace vellora {

void Notation_Toggle_Staccato(const EditContext& ctx, int16_t& stave, int16_t& bar) {
  ScoreEvent* note = selected_note(ctx.score, ctx.reg, stave, bar);
  if (note == nullptr) return;
  // Exclusive or leaves the other flags untouched.
  note->Flags ^= EventFlags::Staccato;
  ctx.reg.Score_Changed = true;
  ctx.ports.redraw_page();
}

}  // namespace vellora
