// A dialog that is opened and closed without a change changes nothing it was not made to: for
// every score file of the fixtures, and for scores saved from a MIDI and a NIFF import, each
// settings tab closed with OK or with Cancel, Event Info's Apply with nothing typed on every event,
// and the Title Page Editor opened and closed, each leave the score the program saves byte for
// byte as it was, and its braille, but for what each is made to write: the interval direction the
// stave preview gives a stave that has none, the line end the Title Page Editor's OK gives a last
// paragraph that has none, and the changed mark every Apply sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/startup.h"
#include "config/program_folder.h"
#include "score/title_text.h"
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

  // What the score file holds besides the score tables, as it would be saved now.
  ScoreFileSettings file_settings() { return score_file_settings(app.score_file_context()); }

  // The braille of a translation made now.
  std::string braille() {
    translate();
    return app.braille_window.braille_box.text();
  }

  test::TestApp t;
  Application& app = t.app;
};

// A score file opened and translated as it stands before a dialog is used on it: what a save of it
// holds, its score tables and the other items of the file apart, and its braille.
struct Held {
  Held(Opened& s, const fs::path& file)
      : saved(s.open_and_save(file)),
        braille(s.app.braille_window.braille_box.text()),
        score(s.app.score),
        settings(s.file_settings()) {}

  // What a save of the score held writes with `other` in place of the items beside the tables.
  std::string saved_with(const ScoreFileSettings& other) const { return write_score_file(score, other); }

  std::string saved;
  std::string braille;
  ScoreTables score;
  ScoreFileSettings settings;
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

// The interval direction the stave preview gives a stave that has none: downwards under a treble
// or alto clef, upwards under a tenor or bass one; none under any other clef.
int16_t direction_of_clef(int16_t clef) {
  switch (clef) {
    case ClefCode::Treble:
    case ClefCode::Alto:
      return 1;
    case ClefCode::Tenor:
    case ClefCode::Bass:
      return 2;
    default:
      return 0;
  }
}

// `settings` with the direction the preview gives the stave, shown with `clef`, when it has none.
ScoreFileSettings with_direction_given(ScoreFileSettings settings, int stave, int16_t clef) {
  int16_t& direction = settings.Interval_Direction.at(static_cast<size_t>(stave));
  if (direction == 0) direction = direction_of_clef(clef);
  return settings;
}

// Every tab shows the first stave in the preview as it opens, which gives that stave the direction
// of its clef when it has none; OK keeps it, Cancel puts back every setting as the tab found it.
// Nothing else of the file, and nothing of the braille, changes.
TEST(DialogsChangeNothing, SettingsTabsClosedWithOkOrCancelWriteOnlyTheDirectionThePreviewGives) {
  test::TempFolder folder;
  int directions_given = 0;
  for (const fs::path& file : scores_to_open(folder.path)) {
    Opened s;
    for (const SettingsTabCommand& tab : kTabs) {
      for (const bool ok : {true, false}) {
        SCOPED_TRACE(file.filename().string() + " " + tab.item + (ok ? " OK" : " Cancel"));
        const Held before(s, file);
        const int16_t clef = s.app.score.event(s.app.reg.Current_Page, 0, 1, 1).Value;
        s.app.main_frame.find_menu(tab.menu)->find(tab.item)->click();
        ASSERT_TRUE(s.app.settings_dialog.visible());
        (s.app.settings_dialog.*(ok ? tab.ok : tab.cancel)).click();
        EXPECT_FALSE(s.app.settings_dialog.visible());
        const ScoreFileSettings expected =
            ok ? with_direction_given(before.settings, 0, clef) : before.settings;
        if (expected != before.settings) ++directions_given;
        EXPECT_EQ(test::first_item_difference(before.saved_with(expected), s.saved()), "");
        EXPECT_EQ(s.braille(), before.braille);
      }
    }
  }
  EXPECT_GT(directions_given, 0) << "no score had a first stave without a direction";
}

// Each staff chosen in the Stave tab's list is shown in the preview, which gives it the direction of
// its clef when it has none; the tab's OK then writes those directions and nothing else.
TEST(DialogsChangeNothing, TheStaveTabGivesEveryStaffChosenTheDirectionOfItsClef) {
  test::TempFolder folder;
  for (const fs::path& file : scores_to_open(folder.path)) {
    SCOPED_TRACE(file.filename().string());
    Opened s;
    const Held before(s, file);
    ScoreFileSettings expected = before.settings;
    s.app.main_frame.find_menu("Options")->find("StaveSet")->click();
    SettingsDialog& f = s.app.settings_dialog;
    for (int stave = 0; stave < s.app.score.Staves_Per_System; ++stave) {
      expected =
          with_direction_given(expected, stave, s.app.score.event(s.app.reg.Current_Page, stave, 1, 1).Value);
      f.staff_name_box.set_list_index(stave);
      EXPECT_EQ(f.interval_down_option.value(),
                expected.Interval_Direction.at(static_cast<size_t>(stave)) == 1);
      EXPECT_EQ(f.interval_up_option.value(),
                expected.Interval_Direction.at(static_cast<size_t>(stave)) == 2);
    }
    f.stave_tab_ok.click();
    EXPECT_EQ(test::first_item_difference(before.saved_with(expected), s.saved()), "");
    EXPECT_EQ(s.braille(), before.braille);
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

TEST(DialogsChangeNothing, EventInfoApplyWithNothingTypedLeavesTheSavedScoreAsItWasAndMarksItChanged) {
  test::TempFolder folder;
  for (const fs::path& file : scores_to_open(folder.path)) {
    Opened s;
    const std::string before = s.open_and_save(file);
    Application& app = s.app;
    Registers& reg = app.reg;
    const std::string braille = app.braille_window.braille_box.text();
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
            reg.Score_Changed = false;
            s.t.dialogs.forget();
            app.event_info_dialog.apply_button.click();
            ++events;
            // Every Apply leaves the score marked as changed, one that asks for nothing included;
            // only one refused (a length of a damaged file that is no note length) leaves no mark.
            const std::vector<std::string> said = s.t.dialogs.messages();
            const bool refused = std::any_of(said.begin(), said.end(), [](const std::string& message) {
              return message.ends_with("The event was not changed.");
            });
            EXPECT_EQ(reg.Score_Changed, !refused)
                << file.filename().string() << ": Apply on page " << page << " stave " << stave << " bar "
                << bar << " slot " << slot;
            if (s.saved() == before) continue;
            ADD_FAILURE() << file.filename().string() << ": Apply on page " << page << " stave " << stave
                          << " bar " << bar << " slot " << slot << " (" << shown << ") changed the score at "
                          << test::first_item_difference(before, s.saved());
            // The next event is judged on the score as the file holds it.
            s.open_and_save(file);
            app.main_frame.find_menu("Tools")->find("EventInfo")->click();
          }
    EXPECT_GT(events, 0) << file.filename().string();
    EXPECT_EQ(s.braille(), braille) << file.filename().string();
  }
}

// OK ends a last paragraph that has no line end with CR LF, which the saved title gains (and with
// it the mark that asks to save it); every other paragraph, colour and alignment, every other byte
// of the file and the braille stay as they were, and a second OK adds nothing.
TEST(DialogsChangeNothing, TheTitlePageEditorsOkWritesOnlyTheLastParagraphsLineEnd) {
  test::TempFolder folder;
  int ends_given = 0;
  for (const fs::path& file : scores_to_open(folder.path)) {
    SCOPED_TRACE(file.filename().string());
    Opened s;
    const Held before(s, file);
    const ui::RichText title_before = s.app.title_page_window.title_box.content();
    const std::string& typed = title_before.text;
    const bool ended = typed.empty() || typed.ends_with('\n');
    ends_given += ended ? 0 : 1;
    for (int opening = 0; opening < 2; ++opening) {
      s.app.main_frame.find_menu("Options")->find("Title_Page")->click();
      ASSERT_TRUE(s.app.title_page_window.visible());
      s.app.title_page_window.ok_button.click();
      EXPECT_FALSE(s.app.title_page_window.visible());
      const ui::RichText title = s.app.title_page_window.title_box.content();
      EXPECT_EQ(title.text, ended ? typed : typed + "\r\n");
      EXPECT_TRUE(
          std::equal(title_before.formats.begin(), title_before.formats.end(), title.formats.begin()));
      EXPECT_TRUE(std::equal(title_before.alignments.begin(), title_before.alignments.end(),
                             title.alignments.begin()));
      ScoreFileSettings expected = before.settings;
      expected.title_rtf = title_rtf(title);
      EXPECT_EQ(test::first_item_difference(before.saved_with(expected), s.saved()), "");
      EXPECT_EQ(s.app.reg.Score_Changed, s.saved() != before.saved);
    }
    EXPECT_EQ(s.braille(), before.braille);
  }
  EXPECT_GT(ends_given, 0) << "no title without a line end at its end";
}

}  // namespace
}  // namespace vellora
