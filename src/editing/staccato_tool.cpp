#include "editing/staccato_tool.h"

#include "app/application.h"
#include "editing/note_tools.h"

namespace vellora {

void Notation_Toggle_Staccato(Application& app, int16_t& stave, int16_t& bar) {
  ScoreEvent* note = selected_note(app, stave, bar);
  if (note == nullptr) return;
  note->Flags ^= EventFlags::Staccato;
  app.reg.Score_Changed = true;
  app.Form1.request_page_redraw();
}

}  // namespace vellora
