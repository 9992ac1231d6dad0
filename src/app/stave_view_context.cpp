// The stave views' context: the hit test's context with the windows the mouse and key handlers
// call, and their binding to the notation window's pictures.

#include "app/application.h"
#include "windows/stave_view_binding.h"

namespace vellora {

StaveViewContext Application::stave_view_context() {
  return StaveViewContext{StavePositionContext{notation_context(), doc, position_status, &Form1.HScroll1},
                          stave_view_state,
                          stave_view_ports,
                          MDIForm1,
                          Form1,
                          Parts};
}

void Application::bind_stave_views() {
  vellora::bind_stave_views(
      Form1, [this] { return stave_view_context(); }, stave_view_state);
}

}  // namespace vellora
