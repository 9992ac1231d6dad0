// The ports whose subsystems the program does not have yet, bound in this one place to nothing.
// Each names the feature that will bind it; the README lists the same features as not done yet.

#include "app/application.h"

namespace vellora {

void Application::bind_missing_features() {
  // The braille link from the notation: the braille caret stays where it is while the score plays.
  playback_ports.LinkBtoN = [] {};
  // Notation editor: the zoom steps keep their default sizes, and the stave pictures the size and
  // place they were made with.
  edit_ports.Set_Pic_Height = [] {};
  window_ports.Size_Table = [] {};
  // Event dialogs: the repeat options dialog does not open.
  window_ports.Show_RptOption = [] {};
}

}  // namespace vellora
