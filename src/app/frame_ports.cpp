// The ports through which the other windows reach the main frame, bound to the frame.

#include "app/application.h"

namespace vellora {

// Each port looks the frame up through this Application when it is called. The stave unloading,
// the Undo offer and the playback tempo go through these ports, so they must be bound before any
// of those run; the order of the bind functions among themselves does not matter.
void Application::bind_frame_ports() {
  FramePorts& p = frame_ports;
  p.press_palette_button = [this](int n) {
    // The number n goes no further than set_down, so the button has to be down before the tool is
    // applied.
    main_frame.palette_bar.set_down(n, true);
    main_frame.apply_palette_tool();
  };
  p.Clear_Buttons = [this] { main_frame.Clear_Buttons(); };
  p.Clear_Tools = [this] { main_frame.Clear_Tools(); };
  p.Translate_Click = [this] { main_frame.Translate_Click(); };
  p.may_replace_braille = [this] { return main_frame.may_replace_braille(); };
  p.emboss = [this] { main_frame.emboss_button.click(); };
  p.find_menu = [this](const std::string& name) { return main_frame.find_menu(name); };
  p.enable_menu_command = [this](const std::string& name, bool enabled) {
    // Every top menu is searched without stopping at a match; a name found in none of them changes
    // nothing.
    for (const auto& top : main_frame.menus())
      if (ui::MenuItem* item = top->find(name)) item->set_enabled(enabled);
  };
  // The written return type matters: without it the lambda would return a Label by value, not the
  // frame's own label.
  p.status_label = [this]() -> ui::Label& { return main_frame.quantise_indicator; };
  p.size_label = [this]() -> ui::Label& { return main_frame.size_label; };
  p.show_tempo = [this](const std::string& tempo) { main_frame.tempo_box.set_text(tempo); };
  p.show_tuplet_caption = [this](const std::string& caption) {
    main_frame.tuplet_button.set_caption(caption);
  };
  p.stop_splash_timer = [this] { main_frame.splash_timer.set_enabled(false); };
  p.show_status_captions = [this](const std::string& first, const std::string& second,
                                  const std::string& third) {
    main_frame.events_or_page_caption.set_caption(first);
    main_frame.x_or_line_caption.set_caption(second);
    main_frame.y_or_position_caption.set_caption(third);
  };
  // The strings go by position, in the same order as in show_status_captions, so each value lands
  // beside its caption.
  p.show_status_values = [this](const std::string& first, const std::string& second,
                                const std::string& third) {
    main_frame.events_or_page_value.set_caption(first);
    main_frame.x_or_line_value.set_caption(second);
    main_frame.y_or_position_value.set_caption(third);
  };
  p.set_enabled = [this](bool enabled) { main_frame.set_enabled(enabled); };
  // The snapshot belongs to the caller, who hands it back to restore_snapshot; nothing is kept
  // here.
  p.take_snapshot = [this] { return ui::WindowSnapshot::take(main_frame); };
  p.restore_snapshot = [this](const ui::WindowSnapshot& kept) { kept.restore(main_frame); };
}

}  // namespace vellora
