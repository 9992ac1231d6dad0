// File New's save question, File Save Preferences, Options Title Page and Tools Rebuild Score,
// run from the main frame's menus.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "notation/stave_position.h"
#include "support/file_size_limit.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using FileCommands = SettingsTest;

// --- the save question ---------------------------------------------------------------------------

// What the scripted save dialog of one file gets: a name to save under, a cancel, or a name in a
// folder that cannot exist (its parent is a file), or nothing when that dialog must not come up.
enum class Save { Written, Cancelled, Failed, NotAsked };

TEST_F(FileCommands, FileNewGoesOnOnlyWhenTheWorkIsSavedOrGivenUp) {
  struct Case {
    ui::MsgAnswer answer;
    Save score;
    Save braille;
    bool goes_on;
  } cases[] = {
      {ui::MsgAnswer::Cancel, Save::NotAsked, Save::NotAsked, false},
      {ui::MsgAnswer::No, Save::NotAsked, Save::NotAsked, true},
      {ui::MsgAnswer::Yes, Save::Written, Save::Written, true},
      {ui::MsgAnswer::Yes, Save::Cancelled, Save::NotAsked, false},
      {ui::MsgAnswer::Yes, Save::Failed, Save::NotAsked, false},
      {ui::MsgAnswer::Yes, Save::Written, Save::Cancelled, false},
      {ui::MsgAnswer::Yes, Save::Written, Save::Failed, false},
  };
  write_bytes(t.folder / "plain", "a file, not a folder");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    make_empty_score(app, 3, 12);
    add_event(app, 0, 2, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 62, .Duration = 10});
    app.reg.Score_Changed = true;
    const ScoreTables before = app.score;
    const std::string stem = "work" + std::to_string(n++);
    auto script = [&](Save save, const std::string& name) {
      if (save == Save::Written) t.dialogs.answer_file((t.folder / name).string());
      if (save == Save::Cancelled) t.dialogs.answer_file(std::nullopt);
      if (save == Save::Failed) t.dialogs.answer_file((t.folder / "plain" / name).string());
    };
    t.dialogs.forget();
    t.dialogs.answer_message(c.answer);
    script(c.score, stem + ".vel");
    script(c.braille, stem + ".brl");
    app.main_frame.find_menu("New")->click();

    std::vector<std::string> save_dialogs;
    for (const ui::AskedDialog& asked : t.dialogs.asked())
      if (asked.kind == ui::DialogKind::SaveFile) save_dialogs.push_back(asked.text);
    std::vector<std::string> expected_dialogs;
    if (c.score != Save::NotAsked) expected_dialogs.push_back("Save Vellora File");
    if (c.braille != Save::NotAsked) expected_dialogs.push_back("Save Braille Music File");
    EXPECT_EQ(save_dialogs, expected_dialogs);
    EXPECT_EQ(t.dialogs.messages().front(), "Save Current Work?");
    EXPECT_EQ(std::filesystem::exists(t.folder / (stem + ".vel")), c.score == Save::Written);
    EXPECT_EQ(std::filesystem::exists(t.folder / (stem + ".brl")), c.braille == Save::Written);

    EXPECT_EQ(f.New_Score_Pending, c.goes_on);
    EXPECT_EQ(f.visible(), c.goes_on);
    if (!c.goes_on) {
      EXPECT_TRUE(app.score.Score == before.Score);
      EXPECT_EQ(app.score.Last_Event_Id, before.Last_Event_Id);
      EXPECT_EQ(app.score.Staves_Per_System, 3);
    }
    if (f.visible()) f.stave_tab_cancel.click();  // the new score is not wanted after all
    EXPECT_TRUE(app.score.Score == before.Score);
  }
}

// File New asks only about work saved nowhere, and once: the Stave tab's OK that completes the new
// score empties the braille window without asking again.
TEST_F(FileCommands, FileNewAsksOnceAndOnlyAboutWorkSavedNowhere) {
  TitlePageWindow& title = app.title_page_window;
  // The title page as a load leaves it, the editor put away; then the editor opened with the
  // caret on the title's last line.
  auto open_title_page = [&] {
    title.hide();
    title.title_box.set_content(ui::plain_rich_text("Sonata\r\nfor piano\r\n"));
    app.main_frame.find_menu("Options")->find("Title_Page")->click();
    title.title_box.set_sel_start(8);
  };
  struct Case {
    const char* name;
    std::function<void()> work;
    bool asked;
  } cases[] = {
      {"untouched", [] {}, false},
      {"score changed", [&] { app.reg.Score_Changed = true; }, true},
      {"title page looked at",
       [&] {
         open_title_page();
         title.Format_Title();
         title.hide();
       },
       false},
      {"title typed",
       [&] {
         open_title_page();
         title.title_box.set_sel_text("Grand ");
         title.ok_button.click();
       },
       true},
      {"title centred",
       [&] {
         open_title_page();
         title.centre_button.click();
         title.hide();
       },
       true},
      {"title left as braille signs",
       [&] {
         open_title_page();
         title.title_box.set_sel_length(3);
         title.no_translation_button.click();
         title.hide();
       },
       true},
      {"title cleared",
       [&] {
         open_title_page();
         title.clear_button.click();
         title.hide();
       },
       true},
      {"braille as translated", [&] { app.main_frame.Translate_Click(); }, false},
      {"braille edited",
       [&] {
         app.main_frame.Translate_Click();
         app.braille_window.braille_box.set_text(app.braille_window.braille_box.text() + "ABC");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.reg.Score_Changed = false;
    app.braille_window.clear_document();
    app.reg.Braille_Changed = false;
    c.work();
    t.dialogs.forget();
    if (c.asked) t.dialogs.answer_message(ui::MsgAnswer::No);
    app.main_frame.find_menu("New")->click();
    ASSERT_TRUE(f.visible());
    f.beats_box.set_text("4");
    f.beat_unit_box.set_text("4");
    f.stave_tab_ok.click();
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(f.New_Score_Pending);
    EXPECT_EQ(t.dialogs.messages(),
              c.asked ? std::vector<std::string>{"Save Current Work?"} : std::vector<std::string>{});
    EXPECT_EQ(app.braille_window.braille_box.text(), "");
    // The new score is as untouched as the one at start-up: File New again asks nothing.
    t.dialogs.forget();
    app.main_frame.find_menu("New")->click();
    EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{});
    if (f.visible()) f.stave_tab_cancel.click();
  }
}

// After File New's OK nothing in the status area or the stave views tells of the score before: the
// new score's notation comes in front with its read-out under the mouse and the stave view's
// description of the cursor empty until the new score is pointed at, and the braille window, back
// in front, is at the start of its empty text.
TEST_F(FileCommands, FileNewLeavesNoReadOutOfTheScoreBefore) {
  app.main_frame.Translate_Click();
  ui::RichTextBox& braille = app.braille_window.braille_box;
  braille.set_focus();
  braille.set_sel_start(static_cast<int32_t>(braille.text().size()));
  braille.on_click();
  ASSERT_EQ(app.main_frame.events_or_page_caption.caption(), "Page:");
  ASSERT_NE(app.main_frame.x_or_line_value.caption(), "1");
  app.notation_window.stave_views(0).set_focus();
  app.stave_view_ports.show_position(
      PositionStatus{.Stave = "1", .Bar = "3", .Note = "B4", .Midi = "71", .Beat = "2", .Ticks = "0"});
  ASSERT_NE(app.notation_window.stave_views(0).caption(), "");
  app.reg.Active_Editor = 2;  // the braille window had the keyboard last

  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.find_menu("New")->click();
  f.stave_tab_ok.click();
  ASSERT_FALSE(f.New_Score_Pending);
  EXPECT_EQ(app.main_frame.events_or_page_caption.caption(), "No. Events:");
  for (const ui::Label* value :
       {&app.main_frame.events_or_page_value, &app.main_frame.x_or_line_value,
        &app.main_frame.y_or_position_value, &app.main_frame.stave_value, &app.main_frame.bar_value,
        &app.main_frame.note_value, &app.main_frame.midi_number_value, &app.main_frame.beat_value,
        &app.main_frame.ticks_value})
    EXPECT_EQ(value->caption(), "") << value->name();
  app.notation_window.stave_views.for_each(
      [](int line, ui::PictureBox& view) { EXPECT_EQ(view.caption(), "") << line; });

  app.main_frame.Braille_Click();
  EXPECT_EQ(app.main_frame.events_or_page_caption.caption(), "Page:");
  EXPECT_EQ(app.main_frame.events_or_page_value.caption(), "1");
  EXPECT_EQ(app.main_frame.x_or_line_value.caption(), "1");
  EXPECT_EQ(app.main_frame.y_or_position_value.caption(), "1");
}

// The new score's cursor stands at its start, not at the bar the score before had it on: the
// status area shows nothing of the old place, and the Bar tab opens on the first bar and beat.
TEST_F(FileCommands, FileNewPutsTheCursorAtTheStartOfTheNewScore) {
  app.notation_window.stave_views(0).set_focus();
  app.reg.Current_Stave = 1;
  app.reg.Current_Bar = 3;
  app.reg.Current_Slot = 2;
  app.reg.pending.Beat = 2;
  app.reg.pending.Ticks = 16;
  app.frame_ports.show_status_values("6", "264", "840");
  ASSERT_EQ(app.reg.Active_Editor, kNotationEditor);

  app.main_frame.find_menu("New")->click();
  f.stave_tab_ok.click();
  ASSERT_FALSE(f.New_Score_Pending);
  EXPECT_EQ(app.reg.Current_Page, 0);
  EXPECT_EQ(app.reg.Current_Stave, 0);
  EXPECT_EQ(app.reg.Current_Bar, 1);
  EXPECT_EQ(app.reg.Current_Slot, 0);
  EXPECT_EQ(app.reg.pending.Beat, 1);
  EXPECT_EQ(app.reg.pending.Ticks, 0);
  for (const ui::Label* value : {&app.main_frame.events_or_page_value, &app.main_frame.x_or_line_value,
                                 &app.main_frame.y_or_position_value})
    EXPECT_EQ(value->caption(), "") << value->name();

  app.main_frame.find_menu("Options")->find("Bar_Set")->click();
  EXPECT_EQ(f.bar_stave_box.text(), "1");
  EXPECT_EQ(f.bar_number_box.text(), "1");
  EXPECT_EQ(f.bar_beat_box.text(), "1");
  f.bar_tab_cancel.click();
  EXPECT_EQ(app.reg.Current_Bar, 1);
}

// --- Save Preferences ----------------------------------------------------------------------------

TEST_F(FileCommands, SavePreferencesWritesTheSettingsInForce) {
  f.line_width_box.set_text("32");
  app.main_frame.find_menu("File")->find("Save_Pref")->click();
  const std::string saved = file_bytes(t.folder / kPreferencesFile);
  EXPECT_EQ(saved, preferences_text(app.settings_dialog.preferences()));
  EXPECT_NE(saved.find("Line Width = 32\r\n"), std::string::npos);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

TEST_F(FileCommands, SavePreferencesThatCannotWriteSaysSoAndKeepsTheOldFile) {
  const std::string old_file = file_bytes(t.folder / kPreferencesFile);
  f.line_width_box.set_text("32");
  write_bytes(t.folder / "plain", "a file, not a folder");
  struct Case {
    const char* what;
    std::function<void()> block;
    rlim_t file_size_limit = RLIM_INFINITY;
  } cases[] = {
      {"the write fails half-way, as on a full disk", [] {}, 16},
      {"the program folder is a file", [&] { app.settings.Program_Folder = t.folder / "plain"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.dialogs.forget();
    c.block();
    {
      const test::FileSizeLimit limit(c.file_size_limit);
      EXPECT_NO_THROW(app.main_frame.find_menu("File")->find("Save_Pref")->click());
    }
    ASSERT_EQ(t.dialogs.messages().size(), 1u);
    EXPECT_NE(t.dialogs.messages()[0].find("Save_Pref_Click"), std::string::npos);
    EXPECT_EQ(file_bytes(t.folder / kPreferencesFile), old_file);
  }
}

// --- Title Page ----------------------------------------------------------------------------------

TEST_F(FileCommands, TitlePageSizesTheEditorToOneBraillePage) {
  struct Case {
    const char* line_width;
    const char* page_length;
    int32_t width;
    int32_t box_height;
    int32_t window_height;
  } cases[] = {
      {"40", "25", 6400, 6925, 7675},
      {"40", "30", 6400, 8310, 9060},
      {"32", "10", 5160, 6925, 7675},  // a short page keeps the editor's least height
      {"20 cells", "26.4", 3300, 7202, 7952},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line_width) + " x " + c.page_length);
    app.title_page_window.hide();
    f.line_width_box.set_text(c.line_width);
    f.page_length_box.set_text(c.page_length);
    app.main_frame.find_menu("Options")->find("Title_Page")->click();
    TitlePageWindow& w = app.title_page_window;
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.geometry().width, c.width);
    EXPECT_EQ(w.geometry().height, c.window_height);
    EXPECT_EQ(w.title_box.geometry().width, c.width);
    EXPECT_EQ(w.title_box.geometry().height, c.box_height);
    for (const ui::CommandButton* button :
         {&w.ok_button, &w.clear_button, &w.centre_button, &w.justify_left_button, &w.no_translation_button})
      EXPECT_EQ(button->geometry().top, c.window_height - 750) << button->name();
  }
}

// --- Rebuild Score -------------------------------------------------------------------------------

TEST_F(FileCommands, RebuildScoreRunsOverEveryStaveOfEveryPage) {
  make_empty_score(app, 3, 6, 1);
  // The range a Bar-tab rebuild left behind.
  app.reg.Rebuild_First_Stave = 2;
  app.reg.Rebuild_Last_Stave = 0;
  std::set<std::string> staves;
  int bars = 0;
  app.MidiInfo.barnmbr.subscribe([&](const ui::Control&) {
    if (app.MidiInfo.barnmbr.caption().empty()) return;
    staves.insert(app.MidiInfo.trnmbr.caption());
    ++bars;
  });
  app.main_frame.find_menu("Tools")->find("Rebuild_Score")->click();
  EXPECT_EQ(staves, (std::set<std::string>{"1", "2", "3"}));
  EXPECT_EQ(bars, 3 * 2 * 2);  // staves x bars per page x pages
  EXPECT_EQ(app.reg.Rebuild_First_Stave, 0);
  EXPECT_EQ(app.reg.Rebuild_Last_Stave, 2);
  EXPECT_EQ(requested("Notation_Rebuild_Score"), 1);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// The rebuilt score is shown at once: the page shown is drawn again after the rebuild.
TEST_F(FileCommands, RebuildScoreDrawsThePageShownAgain) {
  make_empty_score(app, 2, 8, 1);
  app.reg.Current_Page = 1;
  std::vector<std::string> order;
  app.edit_ports.rebuild_started = [&] { order.emplace_back("rebuild"); };
  app.edit_ports.redraw_page = [&, draw = app.edit_ports.redraw_page.binding()] {
    order.push_back("draw page " + std::to_string(app.reg.Current_Page));
    draw();
  };
  app.main_frame.find_menu("Tools")->find("Rebuild_Score")->click();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "rebuild");
  EXPECT_EQ(order.back(), "draw page 1");
}

TEST_F(FileCommands, ARebuildThatFailsIsReportedAndTheProgramGoesOn) {
  app.score.Bar_Table.redim({-1});  // no bar records at all
  EXPECT_NO_THROW(app.main_frame.find_menu("Tools")->find("Rebuild_Score")->click());
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("Rebuild_All_Staves"), std::string::npos);
  EXPECT_FALSE(app.MidiInfo.visible());
}

}  // namespace
}  // namespace vellora::test
