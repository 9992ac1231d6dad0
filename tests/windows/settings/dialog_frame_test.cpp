// Opening the settings dialog on its tabs, filling it, and closing it with Cancel.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/application.h"
#include "support/file_size_limit.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using DialogTest = SettingsTest;

struct Opener {
  const char* menu;
  int tab;
  ui::CommandButton SettingsDialog::*ok;
  ui::CommandButton SettingsDialog::*cancel;
};

class OpenCommands : public SettingsTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(OpenCommands, ShowTheTabWithTheFocusOnItsOk) {
  app.main_frame.find_menu(GetParam().menu)->click();
  EXPECT_TRUE(f.visible());
  EXPECT_FALSE(app.main_frame.enabled());
  EXPECT_EQ(f.tabs.tab(), GetParam().tab);
  EXPECT_EQ(f.focused(), &(f.*GetParam().ok));
  EXPECT_EQ(f.default_button(), &(f.*GetParam().ok));
  EXPECT_EQ(f.cancel_button(), &(f.*GetParam().cancel));
  EXPECT_EQ(app.score.Undo_Page_Number, app.reg.Current_Page);  // activation took the undo snapshot
  EXPECT_GE(requested("Display_Stave_Settings"), 1);
  // What only a new score may change is off, on whichever tab the dialog opens (File New alone
  // turns it on); only Stave(s) leaves a snapshot.
  const bool stave_set = std::string(GetParam().menu) == "StaveSet";
  EXPECT_FALSE(f.staves_box.enabled());
  EXPECT_FALSE(f.staves_spin.enabled());
  EXPECT_FALSE(f.key_box.enabled());
  EXPECT_FALSE(f.beat_unit_spin.enabled());
  EXPECT_EQ(std::filesystem::exists(t.folder / kSnapshotFile), stave_set);
  // Esc closes through the tab's own Cancel.
  f.press_escape();
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(app.main_frame.enabled());
  EXPECT_EQ(std::filesystem::exists(t.folder / kSnapshotFile), stave_set);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, OpenCommands,
    ::testing::Values(
        Opener{"StaveSet", 0, &SettingsDialog::stave_tab_ok, &SettingsDialog::stave_tab_cancel},
        Opener{"MidiSetup", 1, &SettingsDialog::midi_tab_ok, &SettingsDialog::midi_tab_cancel},
        Opener{"Embosser_Set", 2, &SettingsDialog::embosser_tab_ok, &SettingsDialog::embosser_tab_cancel},
        Opener{"Printer_Set", 3, &SettingsDialog::printer_tab_ok, &SettingsDialog::printer_tab_cancel},
        Opener{"BrailleSet", 4, &SettingsDialog::braille_tab_ok, &SettingsDialog::braille_tab_cancel},
        Opener{"Bar_Set", 5, &SettingsDialog::bar_tab_ok, &SettingsDialog::bar_tab_cancel}),
    [](const ::testing::TestParamInfo<Opener>& c) { return std::string(c.param.menu); });

TEST_F(DialogTest, ActivationCopiesTheCurrentPageIntoTheStaveTab) {
  app.score.event(0, 0, 1, 1).Value = ClefCode::Alto;
  app.score.event(0, 0, 1, 2).Value = -3;
  app.score.event(0, 0, 1, 3).Value = CommonTime;
  app.score.event(0, 1, 1, 2).Value = 2;
  f.Stave_Table(0, StaveColumn::Program) = 40;
  f.Stave_Table(0, StaveColumn::Channel) = kChannelOff;
  f.unify_key_check.set_value(0);  // no unified key, so that stave 1 keeps its own
  app.main_frame.find_menu("StaveSet")->click();
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::Clef), ClefCode::Alto);
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::Key), 2);
  EXPECT_EQ(f.clef_box.edit_text(), "Alto");
  EXPECT_EQ(f.key_box.edit_text(), "3 Flats  (E-Flat)");
  EXPECT_EQ(f.voice_box.edit_text(), "Violin");
  EXPECT_EQ(f.channel_box.edit_text(), "OFF");
  EXPECT_EQ(f.beats_box.text(), "1");
  EXPECT_EQ(f.beat_unit_box.text(), "0");
  EXPECT_EQ(f.bars_per_page_box.text(), "20");
  EXPECT_EQ(f.tempo_box.text(), "120");
  EXPECT_EQ(f.Selected_Stave, 0);
}

// The unify boxes copy what the user chooses, not what the dialog shows: opened on a score whose
// staves have keys and times of their own (a transposing part, a stave in another metre), or
// showing another staff chosen in the list, the tab leaves each stave its own, and its OK writes
// none over another.
TEST_F(DialogTest, TheUnifyBoxesCopyNothingTheDialogOnlyShows) {
  ASSERT_EQ(f.unify_key_check.value(), 1);
  ASSERT_EQ(f.unify_time_check.value(), 1);
  app.score.event(0, 0, 1, 2).Value = -1;
  app.score.event(0, 1, 1, 2).Value = 4;
  app.score.event(0, 1, 1, 3).Value = time_sig_word(6, 8);
  const ScoreTables before = app.score;
  app.main_frame.find_menu("StaveSet")->click();
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::Key), -1);
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::Key), 4);
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), time_sig_word(4, 4));
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::TimeSig), time_sig_word(6, 8));
  f.staff_name_box.set_list_index(1);
  EXPECT_EQ(f.key_box.item_data(f.key_box.list_index()), 4);
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::Key), -1);
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), time_sig_word(4, 4));
  f.stave_tab_ok.click();
  EXPECT_TRUE(app.score.Score == before.Score);
}

struct BarFill {
  const char* name;
  int16_t current_bar;
  std::string start_number;
  int32_t time_sig;
  std::string bar_box, upper, lower;
};

class BarTabFill : public SettingsTest, public ::testing::WithParamInterface<BarFill> {};

TEST_P(BarTabFill, ShowsTheCursorsMeasure) {
  const BarFill& c = GetParam();
  app.reg.Current_Stave = 1;
  app.reg.Current_Bar = c.current_bar;
  app.reg.pending.Beat = 2;
  app.reg.pending.Ticks = 32;
  f.start_bar_number_box.set_text(c.start_number);
  app.score.Bar_Table(std::min<int>(c.current_bar, 10)).TimeSig = c.time_sig;
  app.score.Bar_Table(1).Key = -2;
  app.main_frame.find_menu("Bar_Set")->click();
  EXPECT_EQ(f.bar_stave_box.text(), "2");
  EXPECT_EQ(f.bar_number_box.text(), c.bar_box);
  EXPECT_EQ(f.bar_beat_box.text(), "2.5");
  EXPECT_EQ(f.bar_beats_box.text(), c.upper);
  EXPECT_EQ(f.bar_beat_unit_box.text(), c.lower);
  EXPECT_EQ(f.bar_clef_box.edit_text(), "Bass");
  EXPECT_FALSE(f.to_measure_box.enabled());
  EXPECT_EQ(f.to_measure_box.text(), "10");
  EXPECT_TRUE(f.this_measure_only_option.value());
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, BarTabFill,
    ::testing::Values(BarFill{"ThreeFour", 3, "1", time_sig_word(3, 4), "3", "3", "4"},
                      BarFill{"CommonTime", 3, "1", CommonTime, "3", "C", ""},
                      BarFill{"AllaBreve", 3, "1", AllaBreve, "3", "/C", ""},
                      BarFill{"CountedFromFive", 3, "5", time_sig_word(6, 8), "7", "6", "8"},
                      BarFill{"BeyondTheBarTable", 11, "1", time_sig_word(4, 4), "1", "4", "4"}),
    [](const ::testing::TestParamInfo<BarFill>& c) { return std::string(c.param.name); });

TEST_F(DialogTest, OpeningOnTheStaveTabLeavesTheBarTab) {
  f.bar_number_box.set_text("7");
  app.reg.Current_Bar = 3;
  app.main_frame.find_menu("StaveSet")->click();
  EXPECT_EQ(f.bar_number_box.text(), "7");
  EXPECT_EQ(app.reg.Current_Bar, 3);
}

TEST_F(DialogTest, CancelPutsBackEverySettingChangedSinceOpening) {
  app.reg.Current_Bar = 4;
  f.start_bar_number_box.set_text("3");  // measures counted from 3,
  app.score.Bar_Number_Offset(0) = 2;    // two more after an earlier multiple measure rest
  f.staff_name_box.remove_item(1);
  f.staff_name_box.insert_item(1, "Left Hand");
  const Settings before = app.settings;
  const StaveTable stave_table = f.Stave_Table;
  app.main_frame.find_menu("BrailleSet")->click();
  EXPECT_EQ(app.reg.Current_Bar, 6);  // the Bar tab's fill leaves the measure's bar plus its offset
  f.show_clef_signs_check.click();
  f.section_by_section_option.click();
  f.music_indent_box.set_text("5");
  f.style_box.set_list_index(1);  // Instrumental
  f.tabs.set_tab(SettingsTab::Stave);
  f.staves_box.set_text("3");  // the staff names are rebuilt
  f.voice_box.set_list_index(40);
  f.tabs.set_tab(SettingsTab::Midi);
  f.shortest_quaver_option.click();
  f.duration_percent_spin.down();
  f.press_escape();

  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(app.main_frame.enabled());
  const Settings& s = app.settings;
  EXPECT_EQ(s.Show_Clef_Signs, before.Show_Clef_Signs);
  EXPECT_EQ(s.Braille_Format, 1);
  EXPECT_TRUE(f.bar_over_bar_option.value());
  EXPECT_FALSE(f.show_lyrics_check.enabled());
  EXPECT_EQ(f.music_indent_box.text(), "2");
  EXPECT_EQ(s.Style_Name, "");
  EXPECT_FALSE(app.main_frame.find_menu("Inst_Style")->checked());
  EXPECT_EQ(f.style_box.list_index(), -1);
  EXPECT_EQ(f.staff_name_box.list(1), "Left Hand");
  EXPECT_EQ(f.staves_box.text(), "2");
  EXPECT_EQ(f.Stave_Table, stave_table);
  EXPECT_EQ(s.Shortest_Note, 16);
  EXPECT_EQ(s.Playback_Gap, 20);
  EXPECT_EQ(f.duration_percent_box.text(), "80");
  EXPECT_EQ(app.reg.Current_Bar, 4);
}

TEST_F(DialogTest, TheMidiCancelShowsTheDeviceInUseAgain) {
  f.midi_out_box.set_list_index(1);
  app.settings.Midi_Device_Id = 0;
  app.main_frame.find_menu("MidiSetup")->click();
  f.midi_out_box.set_list_index(0);
  f.midi_tab_cancel.click();
  EXPECT_EQ(f.midi_out_box.edit_text(), "Software Synthesizer");
  EXPECT_EQ(app.settings.Midi_Device_Id, 0);
}

TEST_F(DialogTest, FileNewThenCancelGivesBackTheScore) {
  // A score of three staves with events, texts and staff names.
  make_empty_score(app, 3, 18);
  add_event(app, 0, 1, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  app.score.Text_Strings(0) = "@4";
  app.score.Lyric_Text(1, 2) = "la";
  app.score.Bar_Number_Offset.redim({9});
  app.score.Bar_Number_Offset(3) = 3;
  app.score.Braille_Bars(0, 1, 2) = "#D";
  app.reg.Score_Changed = true;
  f.staves_box.set_text("3");
  f.staff_name_box.remove_item(2);
  f.staff_name_box.insert_item(2, "Pedal");
  app.settings.Interval_Direction[2] = 2;
  app.title_page_window.title_box.set_text("SONATA");
  app.doc.File_Path = "/scores/sonata.vel";
  app.notation_window.set_caption("Notation - /scores/sonata.vel");
  app.braille_window.set_caption("Braille - /scores/sonata.brm");
  const ScoreTables score_before = app.score;
  const Settings settings_before = app.settings;

  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.find_menu("New")->click();
  EXPECT_TRUE(f.New_Score_Pending);
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(f.tabs.tab(), SettingsTab::Stave);
  EXPECT_EQ(app.score.Staves_Per_System, 2);
  EXPECT_EQ(app.score.Last_Event_Id, 0);
  EXPECT_EQ(app.score.Text_Strings(0), "");
  EXPECT_EQ(app.settings.Interval_Direction[2], 0);
  EXPECT_EQ(app.title_page_window.title_box.text(), "");
  EXPECT_EQ(app.notation_window.caption(), "Notation - Untitled");
  EXPECT_EQ(app.braille_window.caption(), "Braille - Untitled");
  // The time boxes show the time the preferences give the new score, also when the dialog is
  // activated again.
  for (int activation : {1, 2}) {
    EXPECT_EQ(f.beats_box.text(), "4") << activation;
    EXPECT_EQ(f.beat_unit_box.text(), "4") << activation;
    f.deactivate();
    f.activate();
  }
  for (const ui::Control* c :
       {static_cast<const ui::Control*>(&f.bars_per_page_box), static_cast<const ui::Control*>(&f.staves_box),
        static_cast<const ui::Control*>(&f.key_box), static_cast<const ui::Control*>(&f.tempo_box),
        static_cast<const ui::Control*>(&f.beats_box), static_cast<const ui::Control*>(&f.beat_unit_box)})
    EXPECT_TRUE(c->enabled()) << c->name();
  EXPECT_TRUE(std::filesystem::exists(t.folder / kSnapshotFile));

  f.embosser_tab_cancel.click();  // any tab's Cancel
  EXPECT_FALSE(f.New_Score_Pending);
  EXPECT_FALSE(f.visible());
  // Every table of the score comes back.
  const ScoreTables& s = app.score;
  EXPECT_TRUE(s.Score == score_before.Score);
  EXPECT_TRUE(s.Event_Locator == score_before.Event_Locator);
  EXPECT_EQ(s.Last_Event_Id, score_before.Last_Event_Id);
  EXPECT_TRUE(s.Bar_Table == score_before.Bar_Table);
  EXPECT_TRUE(s.Text_Strings == score_before.Text_Strings);
  EXPECT_TRUE(s.Lyric_Text == score_before.Lyric_Text);
  EXPECT_TRUE(s.Bar_Number_Offset == score_before.Bar_Number_Offset);
  EXPECT_TRUE(s.Braille_Bars == score_before.Braille_Bars);
  EXPECT_EQ(s.Max_Bars_Per_Page, score_before.Max_Bars_Per_Page);
  EXPECT_EQ(app.score.Staves_Per_System, 3);
  EXPECT_EQ(app.settings.Interval_Direction, settings_before.Interval_Direction);
  EXPECT_EQ(f.staff_name_box.list(2), "Pedal");
  EXPECT_EQ(f.staves_box.text(), "3");
  EXPECT_EQ(app.title_page_window.title_box.text(), "SONATA");
  // The windows are named for the files again.
  EXPECT_EQ(app.doc.File_Path, "/scores/sonata.vel");
  EXPECT_EQ(app.notation_window.caption(), "Notation - /scores/sonata.vel");
  EXPECT_EQ(app.braille_window.caption(), "Braille - /scores/sonata.brm");
  EXPECT_FALSE(std::filesystem::exists(t.folder / kSnapshotFile));
}

// The OK of any tab ends File New as the Stave tab's OK does: the new score is made from the Stave
// tab, and the braille of the score before is gone. The Braille tab's OK then translates the new
// score, never the half-made one the preferences leave while File New waits (whose bars carry no
// time signature, so that its braille was a tempo and a bare number sign).
TEST_F(DialogTest, EveryTabsOkCompletesTheNewScoreOfFileNew) {
  const struct {
    int tab;
    ui::CommandButton SettingsDialog::*ok;
    bool translates;
  } cases[] = {{SettingsTab::Midi, &SettingsDialog::midi_tab_ok, false},
               {SettingsTab::Embosser, &SettingsDialog::embosser_tab_ok, false},
               {SettingsTab::Printer, &SettingsDialog::printer_tab_ok, false},
               {SettingsTab::Braille, &SettingsDialog::braille_tab_ok, true},
               {SettingsTab::Bar, &SettingsDialog::bar_tab_ok, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    make_empty_score(app, 3, 18);
    add_event(app, 0, 1, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    app.reg.Current_Bar = 5;
    app.braille_window.braille_box.set_text("braille of the score before");
    app.braille_window.keep_as_made();
    t.dialogs.answer_message(ui::MsgAnswer::No);
    app.main_frame.find_menu("New")->click();
    ASSERT_TRUE(f.New_Score_Pending);
    f.tempo_box.set_text("107");
    f.tabs.set_tab(c.tab);
    // The Bar tab changes a measure that it names with a clef, a key and a time.
    f.bar_number_box.set_text("1");
    f.bar_clef_box.set_list_index(f.bar_clef_box.find_item_data(ClefCode::Treble));
    f.bar_key_box.set_list_index(f.bar_key_box.find_item_data(0));
    f.bar_beats_box.set_text("4");
    f.bar_beat_unit_box.set_text("4");
    translations = 0;
    (f.*c.ok).click();

    EXPECT_FALSE(f.visible());
    EXPECT_TRUE(app.main_frame.enabled());
    EXPECT_FALSE(f.New_Score_Pending);
    EXPECT_FALSE(std::filesystem::exists(t.folder / kSnapshotFile));
    EXPECT_EQ(app.score.Staves_Per_System, 2);
    EXPECT_EQ(app.reg.Current_Bar, 1);
    for (int bar = 1; bar <= app.score.Bar_Table.upper(); ++bar) {
      EXPECT_EQ(app.score.Bar_Table(bar).TimeSig, time_sig_word(4, 4)) << bar;
      EXPECT_EQ(app.score.Bar_Table(bar).Tempo, 107) << bar;
    }
    EXPECT_EQ(translations, c.translates ? 1 : 0);
    const std::string braille = app.braille_window.braille_box.text();
    if (c.translates) {
      // The braille of the new score: what Translate makes of it again.
      app.main_frame.Translate_Click();
      EXPECT_EQ(braille, app.braille_window.braille_box.text());
      EXPECT_EQ(braille.find("score before"), std::string::npos);
    } else {
      EXPECT_EQ(braille, "");
    }
  }
}

// A Bar tab OK refused for want of a clef makes no new score: File New still waits, and Cancel gives
// back the score before it.
TEST_F(DialogTest, ARefusedBarOkLeavesFileNewWaiting) {
  make_empty_score(app, 3, 18);
  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.find_menu("New")->click();
  f.tabs.set_tab(SettingsTab::Bar);
  f.bar_clef_box.select_without_handler(-1);
  f.bar_tab_ok.click();
  EXPECT_TRUE(f.visible());
  EXPECT_TRUE(f.New_Score_Pending);
  f.bar_tab_cancel.click();
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(app.score.Staves_Per_System, 3);
}

TEST_F(DialogTest, FileNewAsksFirst) {
  app.reg.Score_Changed = true;
  t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  app.main_frame.New_Click();
  EXPECT_EQ(t.dialogs.messages(), std::vector<std::string>{"Save Current Work?"});
  EXPECT_EQ(t.dialogs.asked()[0].buttons, ui::MsgButtons::YesNoCancel);
  EXPECT_FALSE(f.visible());
  EXPECT_FALSE(f.New_Score_Pending);
  EXPECT_FALSE(std::filesystem::exists(t.folder / kSnapshotFile));

  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  app.main_frame.New_Click();
  // The score's save dialog comes up and is cancelled here: the work stays, unsaved and open.
  std::vector<std::string> save_dialogs;
  for (const ui::AskedDialog& asked : t.dialogs.asked())
    if (asked.kind == ui::DialogKind::SaveFile) save_dialogs.push_back(asked.text);
  EXPECT_EQ(save_dialogs, (std::vector<std::string>{"Save Vellora File"}));
  EXPECT_FALSE(f.New_Score_Pending);
  EXPECT_FALSE(f.visible());
}

// File New alone opens the Stave tab's new-score boxes: once its new score is made, the next
// command finds them off again. A score emptied all the same, by a count the boxes still show
// changed, keeps the changed mark of the work it held, so that Exit still asks.
TEST_F(DialogTest, OnlyFileNewLetsTheScoreBeEmptiedWithoutAQuestion) {
  app.reg.Score_Changed = true;
  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.New_Click();
  EXPECT_TRUE(f.staves_box.enabled());
  f.staves_box.set_text("3");
  f.stave_tab_ok.click();
  ASSERT_FALSE(f.visible());
  ASSERT_EQ(app.score.Staves_Per_System, 3);
  EXPECT_FALSE(app.reg.Score_Changed) << "File New asked about the work it replaced";

  for (const char* menu : {"Bar_Set", "MidiSetup", "BrailleSet"}) {
    SCOPED_TRACE(menu);
    app.reg.Score_Changed = true;  // the transcriber's work since
    app.main_frame.find_menu(menu)->click();
    f.tabs.set_tab(SettingsTab::Stave);
    EXPECT_FALSE(f.staves_box.enabled());
    EXPECT_FALSE(f.bars_per_page_box.enabled());
    EXPECT_FALSE(f.tempo_box.enabled());
    const int staves = app.score.Staves_Per_System;
    f.staves_box.set_text(std::to_string(staves == 3 ? 1 : 3));
    f.stave_tab_ok.click();
    EXPECT_NE(app.score.Staves_Per_System, staves);
    EXPECT_TRUE(app.reg.Score_Changed);
  }
}

TEST_F(DialogTest, AFileNewThatCannotKeepASnapshotChangesNothing) {
  make_empty_score(app, 3, 18);
  app.reg.Score_Changed = true;
  const ScoreTables before = app.score;
  t.dialogs.answer_message(ui::MsgAnswer::No);
  {
    // The snapshot's write fails half-way, as on a full disk.
    const test::FileSizeLimit limit(16);
    app.main_frame.New_Click();
  }
  EXPECT_EQ(t.dialogs.messages().size(), 2u);  // the question and the error box
  EXPECT_NE(t.dialogs.messages()[1].find("New_Click"), std::string::npos);
  EXPECT_TRUE(app.score.Score == before.Score);
  EXPECT_FALSE(f.New_Score_Pending);
  EXPECT_FALSE(f.visible());
}

TEST_F(DialogTest, EnterAndEscapeFollowTheTabShown) {
  app.main_frame.find_menu("Printer_Set")->click();
  f.tabs.set_tab(SettingsTab::Stave);
  EXPECT_EQ(f.default_button(), &f.stave_tab_ok);
  f.tabs.set_tab(SettingsTab::Braille);
  EXPECT_EQ(f.cancel_button(), &f.braille_tab_cancel);
  f.press_enter();
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(translations, 1);  // the Braille OK translates
}

// A Cancel puts back the tab the dialog showed before it opened; Enter and Esc then press that
// tab's buttons, not those of the tab cancelled. File New, which opens on the Stave tab that was
// put back, is completed by Enter: the new score is made and the braille window is empty.
TEST_F(DialogTest, EnterAndEscapeFollowTheTabACancelPutsBack) {
  for (const char* menu : {"MidiSetup", "Embosser_Set", "Printer_Set", "BrailleSet", "Bar_Set"}) {
    SCOPED_TRACE(menu);
    app.braille_window.braille_box.set_text("braille of the score before");
    app.braille_window.keep_as_made();
    app.main_frame.find_menu(menu)->click();
    f.press_escape();
    ASSERT_EQ(f.tabs.tab(), SettingsTab::Stave);
    EXPECT_EQ(f.default_button(), &f.stave_tab_ok);
    EXPECT_EQ(f.cancel_button(), &f.stave_tab_cancel);

    app.main_frame.find_menu("New")->click();
    ASSERT_TRUE(f.New_Score_Pending);
    translations = 0;
    f.press_enter();
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(f.New_Score_Pending);
    EXPECT_EQ(translations, 0);
    EXPECT_EQ(app.braille_window.braille_box.text(), "");
    EXPECT_EQ(app.score.Bar_Table(1).TimeSig, time_sig_word(4, 4));
  }
}

}  // namespace
}  // namespace vellora::test

namespace vellora::test {
namespace {

TEST_F(DialogTest, TheTitlePageWorksWithTheDialogsBraillePage) {
  f.page_length_box.set_text("30");
  f.line_width_box.set_text("32");
  f.grade_2_check.set_value(1);
  const TitleSettings title = app.title_page_window.read_settings();
  EXPECT_EQ(title.page.Page_Length, "30");
  EXPECT_EQ(title.page.Line_Width, "32");
  EXPECT_TRUE(title.literary.Grade_II_Braille);
  EXPECT_FALSE(title.literary.Show_Capital_Signs);
}

}  // namespace
}  // namespace vellora::test
