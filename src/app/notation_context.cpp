// The notation drawing's context: the edit context with the notation window's stave pictures.

#include "app/application.h"
#include "notation/bar_drawing.h"
#include "notation/drawing_repairs.h"
#include "notation/page_frame.h"
#include "notation/stave_views.h"
#include "windows/settings/stave_preview.h"

namespace vellora {

NotationContext Application::notation_context() {
  return NotationContext{edit_context(), Form1.Picture1, Form1.Line1, notation_draw, doc};
}

void Application::bind_notation_ports() {
  edit_ports.Unload_Stave_Views = [this] { vellora::Unload_Stave_Views(notation_context()); };
  edit_ports.Notation_DefineStaves = [this] { vellora::Notation_DefineStaves(notation_context()); };
  Form1.draw_page = [this] { Notation_DrawStave(notation_context()); };
  Form1.draw_bar = [this] {
    repair_before_drawing_bar(edit_context());
    Notation_Place_Notes_Bar(notation_context());
  };
  window_ports.Display_Stave_Settings = [this] { draw_stave_preview(Form3, settings, dialogs); };
}

}  // namespace vellora
