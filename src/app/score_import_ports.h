#pragma once
// The ports a MIDI and a NIFF import both call while they replace the score (the palette's tools
// released, the windows refreshed, the preferences and the style read for the fresh score), bound
// once for either kind of import. The readings are config/'s, of the settings model: a test of an
// import on the model alone binds them to the same readers with no window following.

#include <string>

#include "app/application.h"
#include "config/preferences_file.h"
#include "config/style_file.h"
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
  // The preferences file and the style are read into the settings model; the settings dialog, the
  // main frame's menu checks and the splash window follow each value read.
  p.read_preferences = [&app](const std::string& name) {
    Defaults_Read_Config(preferences_file_context(app.settings_dialog.preferences()), name);
  };
  p.read_style = [&app] { read_style_file(style_file_context(app.settings_dialog.preferences())); };
}

}  // namespace vellora
