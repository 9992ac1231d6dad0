// The ports through which the other windows reach the main frame, bound to the frame.

#include "app/application.h"

namespace vellora {

void Application::bind_frame_ports() {
  FramePorts& p = frame_ports;
  p.press_palette_button = [this](int n) {
    MDIForm1.Toolbar2.set_down(n, true);
    MDIForm1.TB2_Press();
  };
  p.Clear_Buttons = [this] { MDIForm1.Clear_Buttons(); };
  p.Clear_Tools = [this] { MDIForm1.Clear_Tools(); };
  p.Translate_Click = [this] { MDIForm1.Translate_Click(); };
  p.may_replace_braille = [this] { return MDIForm1.may_replace_braille(); };
  p.emboss = [this] { MDIForm1.Command4.click(); };
  p.find_menu = [this](const std::string& name) { return MDIForm1.find_menu(name); };
  p.enable_menu_command = [this](const std::string& name, bool enabled) {
    for (const auto& top : MDIForm1.menus())
      if (ui::MenuItem* item = top->find(name)) item->set_enabled(enabled);
  };
  p.status_label = [this]() -> ui::Label& { return MDIForm1.Label15; };
  p.size_label = [this]() -> ui::Label& { return MDIForm1.Label2; };
  p.show_tempo = [this](const std::string& tempo) { MDIForm1.Text1.set_text(tempo); };
  p.show_tuplet_caption = [this](const std::string& caption) { MDIForm1.Command7.set_caption(caption); };
  p.stop_splash_timer = [this] { MDIForm1.Timer1.set_enabled(false); };
  p.show_status_captions = [this](const std::string& first, const std::string& second,
                                  const std::string& third) {
    MDIForm1.Label19.set_caption(first);
    MDIForm1.Label20.set_caption(second);
    MDIForm1.Label21.set_caption(third);
  };
  p.show_status_values = [this](const std::string& first, const std::string& second,
                                const std::string& third) {
    MDIForm1.Label22.set_caption(first);
    MDIForm1.Label23.set_caption(second);
    MDIForm1.Label24.set_caption(third);
  };
  p.set_enabled = [this](bool enabled) { MDIForm1.set_enabled(enabled); };
  p.take_snapshot = [this] { return ui::WindowSnapshot::take(MDIForm1); };
  p.restore_snapshot = [this](const ui::WindowSnapshot& kept) { kept.restore(MDIForm1); };
}

}  // namespace vellora
