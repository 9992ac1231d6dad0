#pragma once
// An application as start-up leaves it: the program folder seeded with the shipped files, the
// preferences read (two staves, treble and bass, 4/4, 10 bars per page), every bar record
// carrying the key, tempo and time read, the device lists filled and the settings dialog hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/program_folder.h"
#include "support/port_log.h"
#include "support/test_app.h"
#include "windows/settings/device_lists.h"
#include "windows/settings/preferences_file.h"

namespace vellora::test {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    seed_program_folder(t.folder, installed_data_folder());
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    Get_Midi_Devices(app.settings_dialog.preferences());
    fill_printer_lists(app.settings_dialog.preferences());
    app.settings_dialog.hide();
    seed_bar_records();
    // The start of every score rebuild is counted with the ports' calls.
    app.edit_ports.rebuild_started = [this, run = app.edit_ports.rebuild_started.binding()] {
      ports.log.emplace_back("Notation_Rebuild_Score");
      run();
    };
    for (auto [name, port] : {std::pair{"Show_RptOption", &app.window_ports.Show_RptOption},
                              std::pair{"Display_Stave_Settings", &app.window_ports.Display_Stave_Settings}})
      *port = [this, logged = std::string(name)] { ports.log.emplace_back(logged); };
    // The braille window's text emptied counts as a clearing.
    app.braille_window.braille_box.subscribe([this](const ui::Control&) {
      if (app.braille_window.braille_box.text().empty()) ports.log.emplace_back("Clear_Braille_Text");
    });
    // Each run of the Translate command ends by laying the braille out (it does not run while a
    // style list choice is busy).
    app.Build_Braille_Page_Lyrics = [this, run = app.Build_Braille_Page_Lyrics.binding()] {
      ++translations;
      run();
    };
    app.braille_window.braille_box.set_text("braille");
    app.reg.Braille_Changed = false;
  }

  void seed_bar_records() {
    for (int i = 0; i <= app.score.Bar_Table.upper(); ++i)
      app.score.Bar_Table(i) = BarInfo{time_sig_word(app.layout.Time_Sig_Num, app.layout.Time_Sig_Den),
                                       static_cast<int16_t>(app.settings.Score_Tempo), 0, app.reg.Key_Sig};
  }

  // The calls of the ports, by name; the braille save command by the save dialog it shows.
  int requested(const std::string& name) const {
    int n = 0;
    for (const std::string& entry : ports.log) n += entry == name;
    if (name == "Save_Braille_File")
      for (const ui::AskedDialog& asked : t.dialogs.asked()) n += asked.text == "Save Braille Music File";
    return n;
  }

  TestApp t;
  Application& app = t.app;
  SettingsDialog& f = app.settings_dialog;
  PortLog ports{app.edit_ports};
  int translations = 0;
};

}  // namespace vellora::test
