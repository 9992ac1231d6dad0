/*
 * Gives the NIFF import its context and its ports, adding pointer, new score and caption ports to
 * those shared with the MIDI import.
 */
#include "app/application.h"
#include "app/score_import_ports.h"

namespace vellora {

NiffContext Application::niff_context() { return NiffContext{edit_context(), niff, doc, niff_ports}; }

void Application::bind_niff_ports() {
  NiffPorts& p = niff_ports;
  bind_score_import_ports(*this, p);
  p.show_ready_pointers = [this] {
    // upper_bound is itself a valid index, hence the <=; an index below it may have no view, so
    // each is checked before use.
    for (int i = 0; i <= notation_window.stave_views.upper_bound(); ++i)
      if (notation_window.stave_views.loaded(i))
        notation_window.stave_views(i).set_mouse_pointer(ui::MousePointer::Custom);
    main_frame.set_mouse_pointer(ui::MousePointer::Default);
  };
  p.show_new_score = [this] { main_frame.show_new_score(); };
  p.show_untitled_notation = [this] {
    notation_window.set_caption("Notation - Untitled");
    notation_window.set_window_state(ui::WindowState::Maximized);
  };
}

}  // namespace vellora
