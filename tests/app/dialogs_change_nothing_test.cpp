// A dialog that is opened and closed without a change changes nothing: for every score file of
// the fixtures, and for scores saved from a MIDI and a NIFF import, each settings tab closed with
// OK or with Cancel, Event Info's Apply with nothing typed on every event, and the Title Page
// Editor opened and closed, each leave the score the program saves byte for byte as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/startup.h"
#include "config/program_folder.h"
#include "scorefile/save_score_file.h"
#include "scorefile/score_file.h"
#include "support/score_file_difference.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"
#include "windows/dialogs/event_info_dialog.h"
#include "windows/dialogs/title_page_window.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

// Every score file under the fixtures folder, by its path there.
std::vector<std::string> score_fixtures() {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(test::test_data_folder()))
    if (entry.is_regular_file() && entry.path().extension() == ".vel")
      found.push_back(fs::relative(entry.path(), test::test_data_folder()).string());
  std::sort(found.begin(), found.end());
  return found;
}

// The program started as a transcriber starts it, with a score opened by its load command.
struct Opened {
  Opened() {
    seed_program_folder(t.folder, installed_data_folder());
    app.main_frame.show();
    finish_start_up(app);
  }

  // File > Load > Midi, Niff or Vellora: the command for the file's kind.
  void open(const fs::path& file) {
    ui::MenuItem& load = *app.main_frame.find_menu("File")->find("Load");
    ui::MenuItem& command = file.extension() == ".mid"   ? *load.find("Midi")
                            : file.extension() == ".nif" ? *load.find("Niff")
                                                         : *app.main_frame.find_menu("VelloraLoad");
    if (app.reg.Score_Changed || app.braille_window.holds_unsaved_edits())
      t.dialogs.answer_message(ui::MsgAnswer::No);
    t.dialogs.answer_file(file.string());
    t.dialogs.forget();
    command.click();
  }

  // Whether the last file opened was refused (a damaged file's load may report the bars it could
  // not place and still take the score).
  bool refused() const {
    const std::vector<std::string> said = t.dialogs.messages();
    return std::any_of(said.begin(), said.end(),
                       [](const std::string& message) { return message.starts_with("Unable to"); });
  }

  // Options > Translate. A translation writes into the score the kind of each tie and slur, which
  // the saved file holds: a score is compared as it stands after one.
  void translate() { app.main_frame.find_menu("Options")->find("Translate")->click(); }

  // The file opened and translated, and what a save of it holds then.
  std::string open_and_save(const fs::path& file) {
    open(file);
    translate();
    return saved();
  }

  // What File > Save > Vellora writes now.
  std::string saved() { return write_score_file(app.score, score_file_settings(app.score_file_context())); }

  test::TestApp t;
  Application& app = t.app;
};

// The score files to open: the fixtures, and what a save of each MIDI and NIFF import holds.
std::vector<fs::path> scores_to_open(const fs::path& folder) {
  std::vector<fs::path> files;
  std::vector<std::string> imports;
  for (const fs::directory_entry& entry : fs::directory_iterator(test::test_data_folder() / "midi"))
    if (entry.path().extension() == ".mid") imports.push_back("midi/" + entry.path().filename().string());
  for (const fs::directory_entry& entry : fs::directory_iterator(test::test_data_folder() / "niff"))
    if (entry.path().extension() == ".nif") imports.push_back("niff/" + entry.path().filename().string());
  std::sort(imports.begin(), imports.end());
  for (const std::string& fixture : score_fixtures()) {
    // A file the program refuses leaves nothing open to look at.
    Opened tried;
    tried.open(test::test_data_folder() / fixture);
    if (!tried.refused()) files.push_back(test::test_data_folder() / fixture);
  }
  for (const std::string& import : imports) {
    Opened imported;
    imported.open(test::test_data_folder() / import);
    EXPECT_FALSE(imported.refused()) << import;
    const fs::path saved = folder / (fs::path(import).filename().string() + ".vel");
    imported.t.dialogs.answer_file(saved.string());
    EXPECT_TRUE(Save_Score_File(imported.app.score_file_context())) << import;
    files.push_back(saved);
  }
  return files;
}

struct SettingsTabCommand {
  const char* menu;  // under Options, or MIDI for the MIDI tab
  const char* item;
  ui::CommandButton SettingsDialog::*ok;
  ui::CommandButton SettingsDialog::*cancel;
};

constexpr SettingsTabCommand kTabs[] = {
    {"Options", "StaveSet", &SettingsDialog::stave_tab_ok, &SettingsDialog::stave_tab_cancel},
    {"Options", "Bar_Set", &SettingsDialog::bar_tab_ok, &SettingsDialog::bar_tab_cancel},
    {"Options", "BrailleSet", &SettingsDialog::braille_tab_ok, &SettingsDialog::braille_tab_cancel},
    {"Options", "Embosser_Set", &SettingsDialog::embosser_tab_ok, &SettingsDialog::embosser_tab_cancel},
    {"Options", "Printer_Set", &SettingsDialog::printer_tab_ok, &SettingsDialog::printer_tab_cancel},
    {"MIDI", "MidiSetup", &SettingsDialog::midi_tab_ok, &SettingsDialog::midi_tab_cancel},
};

TEST(DialogsChangeNothing, SettingsTabsClosedWithOkOrCancelLeaveTheSavedScoreAsItWas) {
  test::TempFolder folder;
  for (const fs::path& file : scores_to_open(folder.path)) {
    Opened s;
    for (const SettingsTabCommand& tab : kTabs) {
      for (const bool ok : {true, false}) {
        SCOPED_TRACE(file.filename().string() + " " + tab.item + (ok ? " OK" : " Cancel"));
        const std::string before = s.open_and_save(file);
        s.app.main_frame.find_menu(tab.menu)->find(tab.item)->click();
        ASSERT_TRUE(s.app.settings_dialog.visible());
        (s.app.settings_dialog.*(ok ? tab.ok : tab.cancel)).click();
        EXPECT_FALSE(s.app.settings_dialog.visible());
        EXPECT_EQ(test::first_item_difference(before, s.saved()), "");
      }
    }
  }
}

// Staves named on the Stave tab and saved: the score loaded again keeps the names whichever tab
// of the settings opens first (the load writes the stave count as " 2", the dialog as "2").
TEST(DialogsChangeNothing, AScoreLoadedKeepsItsStaveNamesWhicheverTabOpensFirst) {
  test::TempFolder folder;
  const fs::path named = folder.path / "named.vel";
  const std::vector<std::string> names = {"Violin I", "Contrabass"};
  {
    Opened s;
    s.open(test::test_data_folder() / "scorefile" / "spans.vel");
    SettingsDialog& f = s.app.settings_dialog;
    s.app.main_frame.find_menu("Options")->find("StaveSet")->click();
    for (int stave = 0; stave < 2; ++stave) {
      f.staff_name_box.set_list_index(stave);
      f.staff_name_box.set_edit_text(names[static_cast<size_t>(stave)]);
      f.staff_name_box.key_up('A', 0);
    }
    f.stave_tab_ok.click();
    s.t.dialogs.answer_file(named.string());
    ASSERT_TRUE(Save_Score_File(s.app.score_file_context()));
  }
  for (const SettingsTabCommand& tab : kTabs) {
    SCOPED_TRACE(tab.item);
    Opened s;
    s.open(named);
    s.app.main_frame.find_menu(tab.menu)->find(tab.item)->click();
    EXPECT_EQ(s.app.settings_dialog.staff_name_box.items(), names);
    (s.app.settings_dialog.*tab.ok).click();
    EXPECT_EQ(s.app.doc.Stave_Names, names);
  }
}

TEST(DialogsChangeNothing, EventInfoApplyWithNothingTypedLeavesTheSavedScoreAsItWas) {
  test::TempFolder folder;
  for (const fs::path& file : scores_to_open(folder.path)) {
    Opened s;
    const std::string before = s.open_and_save(file);
    Application& app = s.app;
    Registers& reg = app.reg;
    app.main_frame.find_menu("Tools")->find("EventInfo")->click();
    const ScoreTables& score = app.score;
    int events = 0;
    for (int16_t page = 0; page <= score.Last_Page; ++page)
      for (int16_t stave = 0; stave < score.Staves_Per_System; ++stave)
        for (int16_t bar = 1; bar <= score.Bars_Per_Page(); ++bar)
          for (int16_t slot = 1; slot <= score.count(page, stave, bar); ++slot) {
            reg.Current_Page = page;
            reg.Current_Stave = stave;
            reg.Current_Line = static_cast<int16_t>((bar - 1) / 2 * score.Staves_Per_System + stave);
            reg.Current_Bar = bar;
            app.event_info_dialog.show_event(slot);
            const std::string shown = app.event_info_dialog.event_type_box.text();
            app.event_info_dialog.apply_button.click();
            ++events;
            if (s.saved() == before) continue;
            ADD_FAILURE() << file.filename().string() << ": Apply on page " << page << " stave " << stave
                          << " bar " << bar << " slot " << slot << " (" << shown << ") changed the score at "
                          << test::first_item_difference(before, s.saved());
            // The next event is judged on the score as the file holds it.
            s.open_and_save(file);
            app.main_frame.find_menu("Tools")->find("EventInfo")->click();
          }
    EXPECT_GT(events, 0) << file.filename().string();
  }
}

TEST(DialogsChangeNothing, TheTitlePageEditorOpenedAndClosedLeavesTheSavedScoreAsItWas) {
  test::TempFolder folder;
  for (const fs::path& file : scores_to_open(folder.path)) {
    SCOPED_TRACE(file.filename().string());
    Opened s;
    const std::string before = s.open_and_save(file);
    for (int opening = 0; opening < 2; ++opening) {
      s.app.main_frame.find_menu("Options")->find("Title_Page")->click();
      ASSERT_TRUE(s.app.title_page_window.visible());
      s.app.title_page_window.ok_button.click();
      EXPECT_FALSE(s.app.title_page_window.visible());
      EXPECT_EQ(test::first_item_difference(before, s.saved()), "");
    }
  }
}

}  // namespace
}  // namespace vellora
