#include "app/application.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"

namespace vellora {

MidiImportContext Application::midi_import_context() {
  return MidiImportContext{edit_context(), doc, midi_import_ports};
}

void Application::bind_midi_import_ports() {
  MidiImportPorts& p = midi_import_ports;
  p.keep_stave_names = [this] { Form3.Staves_Change_Armed = false; };
  p.clear_beats_box = [this] { Form3.Text5.set_text(""); };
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
}

}  // namespace vellora
