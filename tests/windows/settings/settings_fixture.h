#pragma once
// An application as start-up leaves it: the program folder seeded with the shipped files, the
// preferences read (two staves, treble and bass, 4/4, 10 bars per page), every bar record
// carrying the key, tempo and time read, the device lists filled and the settings dialog hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/program_folder.h"
#include "support/test_app.h"
#include "windows/settings/device_lists.h"
#include "windows/settings/preferences_file.h"

namespace vellora::test {

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    seed_program_folder(t.folder, installed_data_folder());
    Defaults_Read_Config(app, kPreferencesFile);
    Get_Midi_Devices(app);
    fill_printer_lists(app);
    app.Form3.hide();
    seed_bar_records();
    // The dialog's tests look at what it asks of the score core, not at the rebuild's own work.
    app.requests.Notation_Rebuild_Score = [this] { app.requests.log.emplace_back("Notation_Rebuild_Score"); };
    // Translations that the Translate command would run: not while a style list choice is busy.
    app.edit_ports.Translate_Click = [this] {
      if (!app.settings.Style_Combo_Busy) ++translations;
    };
    // The braille window's operations run and are counted with the requests.
    for (auto [name, operation] : {std::pair{"Save_Braille_File", &app.requests.Save_Braille_File},
                                   std::pair{"Clear_Braille_Text", &app.requests.Clear_Braille_Text}})
      *operation = [this, name, run = *operation] {
        app.requests.log.emplace_back(name);
        run();
      };
  }

  void seed_bar_records() {
    for (int i = 0; i <= app.score.Bar_Table.upper(); ++i)
      app.score.Bar_Table(i) = BarInfo{time_sig_word(app.layout.Time_Sig_Num, app.layout.Time_Sig_Den),
                                       static_cast<int16_t>(app.settings.Score_Tempo), 0, app.reg.Key_Sig};
  }

  // The requests made of operations not in the program yet, by name.
  int requested(const std::string& name) const {
    int n = 0;
    for (const std::string& entry : app.requests.log) n += entry == name;
    return n;
  }

  TestApp t;
  Application& app = t.app;
  SettingsDialog& f = app.Form3;
  int translations = 0;
};

}  // namespace vellora::test
