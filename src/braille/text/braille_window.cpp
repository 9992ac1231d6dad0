/*
 * Sets up the braille window as an MDI child with its first caption, geometry and white
 * background.
 */
#include "braille/text/braille_window.h"

#include "app/application.h"

namespace vellora {

BrailleWindow::BrailleWindow(Application& app) : ui::Window("Form2", ui::WindowRole::MdiChild), app_(app) {
  set_caption("Braille - Untitled");
  set_geometry({0, 6000, 9000, 3000});
  set_back_colour(ui::kWhite);
}

}  // namespace vellora
