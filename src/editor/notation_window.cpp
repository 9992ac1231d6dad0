/*
 * Gives the notation window its starting state: a white MDI child, captioned as untitled.
 */
#include "editor/notation_window.h"

#include "app/application.h"

namespace vellora {

NotationWindow::NotationWindow(Application& app) : ui::Window("Form1", ui::WindowRole::MdiChild), app_(app) {
  set_caption("Notation - Untitled");
  set_geometry({0, 0, 9000, 6000});
  set_back_colour(ui::kWhite);
}

}  // namespace vellora
