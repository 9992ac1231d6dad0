#pragma once
// The ports a MIDI and a NIFF import both call while they replace the score (the palette's tools
// released, the windows refreshed, the preferences and the style read for the fresh score), bound
// once for either kind of import.

#include <string>

#include "app/application.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"

namespace vellora {

template <class ImportPorts>
void bind_score_import_ports(Application& app, ImportPorts& p) {
  p.clear_tools = [&app] {
    app.main_frame.Clear_Tools();
    app.main_frame.Clear_Buttons();
  };
  p.refresh_windows = [&app] {
    app.notation_window.refresh();
    app.main_frame.refresh();
  };
  p.read_preferences = [&app](const std::string& name) {
    Defaults_Read_Config(app.settings_dialog.preferences(), name);
  };
  p.read_style = [&app] { Defaults_Read_Style(app.settings_dialog.preferences()); };
}

}  // namespace vellora
