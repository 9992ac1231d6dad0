#include "windows/braille_window.h"

#include "app/application.h"

namespace vellora {

BrailleWindow::BrailleWindow(Application& app) : ui::Window("Form2", ui::WindowRole::MdiChild), app_(app) {
  set_caption("Braille - Untitled");
  set_geometry({0, 6000, 9000, 3000});
  set_back_colour(ui::kWhite);
  Text2.set_visible(false);
  // Every change of the document is a change not yet in any braille music file.
  Text1.on_change = [this] { app_.reg.Braille_Changed = true; };
}

}  // namespace vellora
