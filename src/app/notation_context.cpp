// The notation drawing's context: the edit context with the notation window's stave pictures.

#include "app/application.h"

namespace vellora {

NotationContext Application::notation_context() {
  return NotationContext{edit_context(), Form1.Picture1, notation_draw, doc};
}

}  // namespace vellora
