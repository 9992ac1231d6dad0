// The context embossing works in: the braille window's text and the machine's embossers.

#include "app/application.h"

namespace vellora {

EmbossContext Application::emboss_context() {
  return EmbossContext{settings, braille_window.braille_box.content(), platform.embosser, platform.printers,
                       dialogs};
}

}  // namespace vellora
