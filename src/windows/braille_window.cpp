#include "windows/braille_window.h"

#include "ui/picture_box.h"

namespace vellora {

BrailleWindow::BrailleWindow(BrailleWindowContext ctx)
    : ui::Window("Form2", ui::WindowRole::MdiChild), ctx_(ctx) {
  set_caption("Braille - Untitled");
  set_geometry({0, 6000, 9000, 3000});
  set_back_colour(ui::kWhite);
  Text2.set_visible(false);
  // Form2_Set_Braille_Font: the document is shown in the braille font.
  on_load = [this] {
    Text1.set_font({"norva braille", 17});
    Text2.set_font({"norva braille", Text2.font().size});
  };
  // The document fills the window.
  on_resize = [this] { Text1.set_geometry({0, 0, inner_width(), inner_height()}); };
  // Every change of the document is a change not yet in any braille music file.
  Text1.on_change = [this] { ctx_.reg.Braille_Changed = true; };
  // Ctrl+E embosses the document, as File Emboss does.
  Text1.on_key_down = [this](int key_code, int shift) {
    if (shift == ui::kCtrlKey && key_code == 'E') ctx_.Command4.click();
  };
}

}  // namespace vellora
