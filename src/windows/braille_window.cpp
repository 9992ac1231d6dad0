#include "windows/braille_window.h"

namespace vellora {

BrailleWindow::BrailleWindow(BrailleWindowContext ctx)
    : ui::Window("Form2", ui::WindowRole::MdiChild), ctx_(ctx) {
  set_caption("Braille - Untitled");
  set_geometry({0, 6000, 9000, 3000});
  set_back_colour(ui::kWhite);
  Text2.set_visible(false);
  // Every change of the document is a change not yet in any braille music file.
  Text1.on_change = [this] { ctx_.reg.Braille_Changed = true; };
}

}  // namespace vellora
