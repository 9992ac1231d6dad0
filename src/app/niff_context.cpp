#include "app/application.h"
#include "app/score_import_ports.h"

namespace vellora {

NiffContext Application::niff_context() { return NiffContext{edit_context(), niff, doc, niff_ports}; }

void Application::bind_niff_ports() {
  NiffPorts& p = niff_ports;
  bind_score_import_ports(*this, p);
  p.show_ready_pointers = [this] {
    for (int i = 0; i <= Form1.Picture1.upper_bound(); ++i)
      if (Form1.Picture1.loaded(i)) Form1.Picture1(i).set_mouse_pointer(ui::MousePointer::Custom);
    MDIForm1.set_mouse_pointer(ui::MousePointer::Default);
  };
  p.show_new_score = [this] { MDIForm1.show_new_score(); };
  p.show_untitled_notation = [this] {
    Form1.set_caption("Notation - Untitled");
    Form1.set_window_state(ui::WindowState::Maximized);
  };
}

}  // namespace vellora
