#pragma once
// The pointer shown over the main window, the notation window and the braille window while a
// score file is read or converted.

#include "app/application.h"

namespace vellora {

inline void show_busy_pointer(Application& app, ui::MousePointer pointer) {
  app.MDIForm1.set_mouse_pointer(pointer);
  app.Form1.set_mouse_pointer(pointer);
  app.Form2.set_mouse_pointer(pointer);
}

}  // namespace vellora
