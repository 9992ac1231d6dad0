#include "app/application.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"

namespace vellora {

NiffContext Application::niff_context() { return NiffContext{edit_context(), niff, doc, niff_ports}; }

void Application::bind_niff_ports() {
  NiffPorts& p = niff_ports;
  p.clear_tools = [this] {
    MDIForm1.Clear_Tools();
    MDIForm1.Clear_Buttons();
  };
  p.refresh_windows = [this] {
    Form1.refresh();
    MDIForm1.refresh();
  };
  p.read_preferences = [this](const std::string& name) { Defaults_Read_Config(Form3.preferences(), name); };
  p.read_style = [this] { Defaults_Read_Style(Form3.preferences()); };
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
