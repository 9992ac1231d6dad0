// The Stave tab's controls and its OK.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "score/pitch_tables.h"
#include "scorefile/save_score_file.h"
#include "support/midi_note_import.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using StaveTabTest = SettingsTest;

// Staff counts outside 1 to 16 are replaced in the box itself: 0 becomes 1 and 20 becomes 16. Key
// 3 and 6/8 are written into the first row only, past the boxes, so finding them in all three rows
// afterwards shows that a change of the count hands the first stave's key and time to the others.
// The time word is beat unit * 256 + beats, so 6/8 reads 8 * 256 + 6 = 2054.
TEST_F(StaveTabTest, TheStavesBoxKeepsItsCountAndRenamesTheStaves) {
  app.main_frame.find_menu("Bar_Set")->click();
  f.Stave_Table(0, StaveColumn::Key) = 3;
  f.Stave_Table(0, StaveColumn::TimeSig) = time_sig_word(6, 8);
  f.staves_box.set_text("0");
  EXPECT_EQ(f.staves_box.text(), "1");
  f.staves_box.set_text("20");
  EXPECT_EQ(f.staves_box.text(), "16");
  EXPECT_EQ(f.staff_name_box.list_count(), 16);
  f.staves_box.set_text("3");
  EXPECT_EQ(f.staff_name_box.items(), (std::vector<std::string>{"(Staff  1)", "(Staff  2)", "(Staff  3)"}));
  for (int stave = 0; stave < 3; ++stave) {
    EXPECT_EQ(f.Stave_Table(stave, StaveColumn::Key), 3);
    EXPECT_EQ(f.Stave_Table(stave, StaveColumn::TimeSig), 2054);
  }
  // Disarmed by an import that named the staves: the next change only re-arms.
  f.Staves_Change_Armed = false;
  f.staves_box.set_text("2");
  // The list still holds three names after "2" was set, because the disarmed change is swallowed.
  // The flag is back on, so swallowing lasts for one change.
  EXPECT_EQ(f.staff_name_box.list_count(), 3);
  EXPECT_TRUE(f.Staves_Change_Armed);
}

// One press of an arrow: the spin button and its text box are held as pointers to members of the
// dialog, so a single test body serves every pair. The box holds "before" when the arrow is
// pressed and must hold "after" once the handler has run.
struct Arrow {
  const char* name;
  ui::SpinButton SettingsDialog::*spin;
  ui::TextBox SettingsDialog::*box;
  bool up;
  const char* before;
  const char* after;
};

// Built on the fixture so that each row of the table starts from a fresh application, and no row
// sees the boxes another one changed.
class StaveTabArrows : public SettingsTest, public ::testing::WithParamInterface<Arrow> {};

TEST_P(StaveTabArrows, StepWithinTheirLimits) {
  const Arrow& a = GetParam();
  // The upper limit of the staves arrow comes from the score, not from a constant: with 12 here,
  // the staves box stays at 12 although typing would be accepted up to 16.
  app.score.Max_Bars_Per_Page = 12;
  (f.*a.box).set_text(a.before);
  if (a.up)
    (f.*a.spin).up();
  else
    (f.*a.spin).down();
  EXPECT_EQ((f.*a.box).text(), a.after);
}

// The beat unit doubles and halves within 2 to 32: 3 goes up to 6, 3 goes down through 1.5 to 2,
// and an empty box counts as nothing and is raised to 2. Bars per page move by two, from 20 to 22,
// with 2 as the floor, so 3 ends at 2 and not at 1. Rows that start on a limit expect the text
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Boxes, StaveTabArrows,
    ::testing::Values(
        Arrow{"StavesDownFromOne", &SettingsDialog::staves_spin, &SettingsDialog::staves_box, false, "1",
              "1"},
        Arrow{"StavesUpStopsAtTheBarsPerPage", &SettingsDialog::staves_spin, &SettingsDialog::staves_box,
              true, "12", "12"},
        Arrow{"TempoDownFrom40", &SettingsDialog::tempo_spin, &SettingsDialog::tempo_box, false, "40", "40"},
        Arrow{"TempoUpFrom300", &SettingsDialog::tempo_spin, &SettingsDialog::tempo_box, true, "300", "300"},
        Arrow{"BarsDownFrom3", &SettingsDialog::bars_per_page_spin, &SettingsDialog::bars_per_page_box, false,
              "3", "2"},
        Arrow{"BarsUpFrom20", &SettingsDialog::bars_per_page_spin, &SettingsDialog::bars_per_page_box, true,
              "20", "22"},
        Arrow{"BeatDownFrom3", &SettingsDialog::beat_unit_spin, &SettingsDialog::beat_unit_box, false, "3",
              "2"},
        Arrow{"BeatUpFrom3", &SettingsDialog::beat_unit_spin, &SettingsDialog::beat_unit_box, true, "3", "6"},
        Arrow{"BeatUpFromEmpty", &SettingsDialog::beat_unit_spin, &SettingsDialog::beat_unit_box, true, "",
              "2"},
        Arrow{"BeatUpFrom32", &SettingsDialog::beat_unit_spin, &SettingsDialog::beat_unit_box, true, "32",
              "32"},
        Arrow{"BeatsDownFrom1", &SettingsDialog::beats_spin, &SettingsDialog::beats_box, false, "1", "1"},
        Arrow{"BeatsDownFromCommonTime", &SettingsDialog::beats_spin, &SettingsDialog::beats_box, false, "C",
              "1"},
        Arrow{"BeatsUpFrom32", &SettingsDialog::beats_spin, &SettingsDialog::beats_box, true, "32", "32"}),
    [](const ::testing::TestParamInfo<Arrow>& c) { return std::string(c.param.name); });

// The beats box owns the low byte of the time word and the beat unit box the high byte, so a
// change in one must leave the other half alone. 3/4 is 4 * 256 + 3 = 1027 and 3/2 is 2 * 256 + 3
// = 515. Unifying is switched off first, which lets the last line check that the second stave's
// row was left untouched.
TEST_F(StaveTabTest, TheTimeBoxesEachOwnOneHalfOfTheWord) {
  f.unify_time_check.set_value(0);
  f.beats_box.set_text("3");
  f.beat_unit_box.set_text("4");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), time_sig_word(3, 4));
  // Halving 4 and then 2 passes through a fraction and a value below the limit.
  f.beat_unit_spin.down();
  f.beat_unit_spin.down();
  EXPECT_EQ(f.beat_unit_box.text(), "2");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), time_sig_word(3, 2));
  f.beat_unit_box.set_text("3");
  f.beat_unit_spin.down();  // 1.5, then 2: the numerator is never touched
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), time_sig_word(3, 2));
  f.common_time_button.click();
  EXPECT_EQ(f.beats_box.text(), "C");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), CommonTime);
  // The common time word has 1 in its low byte and 0 in its high byte. Typing a beat unit replaces
  // the high byte only, so the word becomes 4 * 256 + 1 = 1025 and no longer means common time.
  f.beat_unit_box.set_text("4");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), 1025);
  f.alla_breve_button.click();
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), AllaBreve);
  f.beats_spin.down();  // "/C" is 0 beats: -1 is kept out of the beat unit's half
  EXPECT_EQ(f.beats_box.text(), "1");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), 1);
  // 999 does not fit in a byte: added as it stands it would be 3 * 256 + 231 and would put 3 into
  // the beat unit's half. It is held at 255, and the high byte stays 0.
  f.beats_box.set_text("999");
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::TimeSig), 255);
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::TimeSig), 0) << "not unified";
}

TEST_F(StaveTabTest, ChoosingAStaffShowsItsRow) {
  app.main_frame.find_menu("StaveSet")->click();
  // The rows are changed after the menu command, since opening the dialog fills the table from the
  // score and would overwrite them. Choosing the stave must then read the table and not the score.
  f.Stave_Table(1, StaveColumn::TimeSig) = CommonTime;
  f.Stave_Table(1, StaveColumn::Clef) = ClefCode::Tenor;
  f.Stave_Table(1, StaveColumn::Channel) = 9;
  f.staff_name_box.set_list_index(1);
  EXPECT_EQ(f.Selected_Stave, 1);
  // The boxes show the two halves of the word as numbers, so common time appears here as 1 and 0;
  // the "C" is written by the preview, which the fixture replaces with a log entry.
  EXPECT_EQ(f.beats_box.text(), "1");
  EXPECT_EQ(f.beat_unit_box.text(), "0");
  EXPECT_EQ(f.clef_box.edit_text(), "Tenor");
  // Channels are stored from 0 and shown from 1, so the stored 9 is listed as channel 10.
  EXPECT_EQ(f.channel_box.edit_text(), "Channel 10 (Percussion)");
  f.Stave_Table(0, StaveColumn::TimeSig) = 1028;
  f.staff_name_box.set_list_index(0);
  EXPECT_EQ(f.beats_box.text(), "4");
  EXPECT_EQ(f.beat_unit_box.text(), "4");
}

// Each typed letter is a change of the edit text followed by a key release, and it is the release
// that renames the list entry. The half-typed text matches no entry, so the rename has to go by
// the stave selected earlier; the count at the end shows that entries are replaced, not added.
TEST_F(StaveTabTest, TypingAStaffNameRenamesTheSelectedStaff) {
  app.main_frame.find_menu("StaveSet")->click();
  f.staff_name_box.set_list_index(1);
  for (const char* typed : {"V", "Vi", "Vio"}) {
    f.staff_name_box.set_edit_text(typed);
    f.staff_name_box.key_up('A', 0);
  }
  EXPECT_EQ(f.staff_name_box.list(1), "Vio");
  f.staff_name_box.set_edit_text("");
  f.staff_name_box.key_up(8, 0);  // Backspace keeps the last name
  EXPECT_EQ(f.staff_name_box.list(1), "Vio");
  // With the text still empty, a key other than Backspace gives the stave its numbered default
  // name back.
  f.staff_name_box.key_up('B', 0);
  EXPECT_EQ(f.staff_name_box.list(1), "(Staff 2)");
  EXPECT_EQ(f.staff_name_box.list_count(), 2);
}

// Two different counts are at work. The box says 3 staves while the score still has 2, so unified
// time stops after the second row and leaves the 0 in the third, whereas unified key fills all
// three. The voice is not unified and stays with the selected stave.
TEST_F(StaveTabTest, UnifiedTimeReachesTheScoresStavesAndUnifiedKeyTheBoxs) {
  app.main_frame.find_menu("StaveSet")->click();
  f.staves_box.set_text("3");
  f.Stave_Table(2, StaveColumn::TimeSig) = 0;
  f.beats_box.set_text("5");
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::TimeSig) & 255, 5);
  EXPECT_EQ(f.Stave_Table(2, StaveColumn::TimeSig), 0);
  // The key list runs from seven flats at index 0 to seven sharps at index 14, so the key is the
  // index less 7: 9 gives 2.
  f.key_box.set_list_index(9);  // 2 sharps
  for (int stave = 0; stave < 3; ++stave) EXPECT_EQ(f.Stave_Table(stave, StaveColumn::Key), 2);
  f.voice_box.set_list_index(73);
  EXPECT_EQ(f.Stave_Table(0, StaveColumn::Program), 73);
  EXPECT_EQ(f.Stave_Table(1, StaveColumn::Program), 0);
}

TEST_F(StaveTabTest, AClickOnAnIntervalDirectionReordersEveryChordOfTheStave) {
  app.main_frame.find_menu("StaveSet")->click();
  read_note_name_file(app.pitch, installed_data_folder() / kNoteNameFile);
  // In bar 2 of the bass stave, written downwards, a chord at beat 3 (counted in 3/4) and one at
  // beat 4 of bar 3 (in 4/4); the treble stave has one too.
  app.score.Bar_Table(2).TimeSig = time_sig_word(3, 4);
  // Adds a two-note chord with the higher note first: 64 as the chord note, then 60 as the closing
  // note event. Both share a beat. Bars 2 and 3 are used because bar 1 begins with the clef, key
  // and time events, which would shift the indices read below.
  auto chord = [&](int stave, int bar, int16_t beat) {
    add_event(app, 0, stave, bar,
              ScoreEvent{.Kind = EventKind::ChordNote, .Beat = beat, .Value = 64, .Duration = 10});
    add_event(app, 0, stave, bar,
              ScoreEvent{.Kind = EventKind::Note, .Beat = beat, .Value = 60, .Duration = 10});
  };
  auto values = [&](int stave, int bar) {
    return std::vector<int>{app.score.event(0, stave, bar, 1).Value, app.score.event(0, stave, bar, 2).Value};
  };
  chord(1, 2, 3);
  chord(1, 3, 4);
  chord(0, 2, 3);
  // Reordering walks through the bars, so the current bar is set to one that holds no chord;
  // finding 5 again at the end shows that the walk puts it back.
  app.reg.Current_Bar = 5;
  f.staff_name_box.set_list_index(1);
  f.interval_up_option.click();  // moving there with the keyboard: direction only
  EXPECT_EQ(app.settings.Interval_Direction[1], 2);
  EXPECT_EQ(values(1, 2), (std::vector<int>{64, 60}));
  // Releasing the mouse button is what rewrites the chords; the click before it changed the
  // setting alone.
  f.interval_up_option.mouse_up(1, 0, 10, 10);
  EXPECT_EQ(values(1, 2), (std::vector<int>{60, 64}));
  EXPECT_EQ(values(1, 3), (std::vector<int>{60, 64}));
  // Only the pitches change places. The second event must still be the plain note, because the
  // chord notes come before the note that closes the chord.
  EXPECT_EQ(app.score.event(0, 1, 3, 2).kind_code(), EventKind::Note);
  EXPECT_EQ(values(0, 2), (std::vector<int>{64, 60})) << "only the selected stave";
  EXPECT_EQ(app.reg.Current_Bar, 5);
  // Cancel gives back the direction and the chords as they were.
  f.stave_tab_cancel.click();
  EXPECT_EQ(values(1, 2), (std::vector<int>{64, 60}));
  EXPECT_EQ(app.settings.Interval_Direction[1], 2) << "as the preferences read it";
  EXPECT_EQ(app.reg.Current_Stave, 0);
  EXPECT_EQ(f.mouse_pointer(), ui::MousePointer::Arrow);
}

// --- Stave OK ---------------------------------------------------------------------------------

TEST_F(StaveTabTest, FileNewThenOkMakesTheNewScore) {
  // Answers are queued ahead of the command that asks, since the question is put and answered
  // inside the call.
  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.New_Click();
  // The count is raised before a staff is chosen: index 2 does not exist in the list until the box
  // says 3.
  f.staves_box.set_text("3");
  f.bars_per_page_box.set_text("20");
  f.tempo_box.set_text("90");
  f.staff_name_box.set_list_index(2);
  f.clef_box.set_focus();
  f.clef_box.set_list_index(1);  // Bass
  f.key_box.set_list_index(6);   // 1 flat, unified
  f.common_time_button.click();  // common time, unified
  // An arbitrary tool choice, compared at the end: writing the header events of the new score must
  // not leave its own duration selected.
  app.tool.Duration_Code = 8;
  f.stave_tab_ok.click();

  ScoreTables& score = app.score;
  EXPECT_EQ(score.Staves_Per_System, 3);
  // The number counts bars over all staves, so it has to divide evenly: 20 is cut to 18 for 3
  // staves, which gives 18 / 3 = 6 bars on the page, in 3 systems of two. The box keeps the 20
  // that was typed.
  EXPECT_EQ(score.Max_Bars_Per_Page, 18);
  EXPECT_EQ(score.Systems_Per_Page(), 3);
  EXPECT_EQ(score.Bars_Per_Page(), 6);
  EXPECT_EQ(f.bars_per_page_box.text(), "20");
  EXPECT_EQ(score.Last_Page, 0);
  EXPECT_EQ(score.Bar_Table.upper(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(score.Bar_Table(i), (BarInfo{CommonTime, 90, 0, -1})) << i;
  EXPECT_EQ(score.event(0, 2, 1, 1).Value, ClefCode::Bass);
  EXPECT_EQ(score.stave_header(0, 2).Kind, ClefCode::Bass);
  EXPECT_EQ(score.event(0, 1, 1, 1).Value, ClefCode::Bass) << "from the preferences";
  // Bar 1 of each stave opens with clef, key and time as events 1, 2 and 3, in that order. Key and
  // time are unified, so they are checked on a stave other than the one selected.
  EXPECT_EQ(score.event(0, 0, 1, 2), (ScoreEvent{.Kind = EventKind::KeySig, .Value = -1, .Duration = 12}));
  EXPECT_EQ(score.event(0, 2, 1, 3),
            (ScoreEvent{.Kind = EventKind::TimeSig, .Value = CommonTime, .Duration = 75}));
  EXPECT_EQ(score.count(0, 2, 1), 3);
  EXPECT_EQ(app.settings.Score_Tempo, 90);
  EXPECT_EQ(app.main_frame.tempo_box.text(), "90");
  // The layout gets 4 beats for common time although the low byte of that word is 1, so the
  // numerator must come from the meaning of the word and not from its halves.
  EXPECT_EQ(app.layout.Time_Sig_Num, 4);
  EXPECT_FALSE(f.New_Score_Pending);
  EXPECT_FALSE(std::filesystem::exists(t.folder / kSnapshotFile));
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(app.main_frame.enabled());
  EXPECT_TRUE(app.notation_window.visible());
  EXPECT_EQ(app.tool.Duration_Code, 8);
  // Each step runs exactly once: a second rebuild or clearing would mean that two handlers both
  // did the work.
  for (const char* step :
       {"Unload_Stave_Views", "Clear_Braille_Text", "Notation_DefineStaves", "Notation_Rebuild_Score"})
    EXPECT_EQ(requested(step), 1) << step;
}

// The score File New makes comes from no file, in the time the preferences give: the time boxes
// show that time and OK makes it the score's; Save offers no name of the file open before.
TEST_F(StaveTabTest, FileNewMakesAScoreOfNoFileInThePreferencesTime) {
  app.layout.Time_Sig_Num = 3;
  app.layout.Time_Sig_Den = 4;
  // The 3/4 goes through the preferences file, because File New takes its time from there and not
  // from the layout of the score in hand.
  Defaults_Write_Config(app.settings_dialog.preferences(), kPreferencesFile);
  app.main_frame.File_Path = (t.folder / "sonata.vel").string();
  app.main_frame.file_dialog.file_name = app.main_frame.File_Path;
  // With nothing to save, File New asks no question, which the empty message list at the end
  // relies on.
  app.reg.Score_Changed = false;
  app.main_frame.New_Click();
  ASSERT_TRUE(f.visible());
  EXPECT_EQ(f.beats_box.text(), "3");
  EXPECT_EQ(f.beat_unit_box.text(), "4");
  f.stave_tab_ok.click();
  EXPECT_EQ(app.score.event(0, 0, 1, 3).Value, time_sig_word(3, 4));
  EXPECT_EQ(app.score.Bar_Table(1).TimeSig, time_sig_word(3, 4));
  EXPECT_EQ(app.main_frame.File_Path, "");
  // The save dialog is cancelled, so the file name left in it is the one it was offered with, not
  // one the user picked.
  t.dialogs.answer_file(std::nullopt);
  Save_Score_File(app.score_file_context());
  EXPECT_EQ(app.main_frame.file_dialog.file_name, "");
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// What is typed into the tab and what the score must hold after OK. The time word is set in the
// table directly, so a row can use words the boxes would not produce, such as 0.
struct StaveOk {
  const char* name;
  std::string staves, bars, tempo;
  int32_t first_time_word;
  int16_t max_bars;
  int32_t tempo_after;
  int32_t bar_record_time;
  int16_t numerator, denominator;
};

class StaveOkNewScore : public SettingsTest, public ::testing::WithParamInterface<StaveOk> {};

TEST_P(StaveOkNewScore, LaysTheScoreOutForTheTab) {
  const StaveOk& c = GetParam();
  app.main_frame.find_menu("Bar_Set")->click();  // no File New: a changed stave count makes the new score
  // The preferences give two staves, and the rows use 1 or 3. A row with 2 would leave the count
  // unchanged, make no new score and fail the expectation that the staves are defined once.
  f.staves_box.set_text(c.staves);
  f.bars_per_page_box.set_text(c.bars);
  f.tempo_box.set_text(c.tempo);
  f.Stave_Table(0, StaveColumn::TimeSig) = static_cast<int16_t>(c.first_time_word);
  f.stave_tab_ok.click();
  EXPECT_EQ(app.score.Max_Bars_Per_Page, c.max_bars);
  EXPECT_EQ(app.settings.Score_Tempo, c.tempo_after);
  EXPECT_EQ(app.score.Bar_Table(1).TimeSig, c.bar_record_time);
  EXPECT_EQ(app.score.Bar_Table(1).Tempo, c.tempo_after);
  EXPECT_EQ(app.layout.Time_Sig_Num, c.numerator);
  EXPECT_EQ(app.layout.Time_Sig_Den, c.denominator);
  EXPECT_EQ(requested("Notation_DefineStaves"), 1);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

// One stave with 1 bar is raised to 2, since a system holds two bars for each stave. A tempo of
// zero or one that is not a number becomes 120, and a missing time word becomes 4/4, 1028. Common
// time and alla breve keep their own words in the bar records while the layout gets 4/4 and 2/2.
INSTANTIATE_TEST_SUITE_P(
    Tab, StaveOkNewScore,
    ::testing::Values(StaveOk{"BarsBelowTwiceTheStaves", "1", "1", "120", 1028, 2, 120, 1028, 4, 4},
                      StaveOk{"ThreeStavesTwentyBars", "3", "20", "120", 1028, 18, 120, 1028, 4, 4},
                      StaveOk{"TempoZeroIs120", "1", "20", "0", 1028, 20, 120, 1028, 4, 4},
                      StaveOk{"TempoUnreadableIs120", "1", "20", "fast", 1028, 20, 120, 1028, 4, 4},
                      StaveOk{"CommonTime", "1", "20", "100", CommonTime, 20, 100, CommonTime, 4, 4},
                      StaveOk{"AllaBreve", "1", "20", "100", AllaBreve, 20, 100, AllaBreve, 2, 2},
                      StaveOk{"NoTimeWordIsFourFour", "1", "20", "100", 0, 20, 100, 1028, 4, 4},
                      StaveOk{"SixEight", "1", "20", "100", 2054, 20, 100, 2054, 6, 8}),
    [](const ::testing::TestParamInfo<StaveOk>& c) { return std::string(c.param.name); });

TEST_F(StaveTabTest, WithoutANewScoreOnlyTheClefsKeysAndTimesChange) {
  // Two staves, 20 bars over both, pages 0 to 4. The note on page 1 is there to be found again,
  // which shows that the tables were not rebuilt.
  make_empty_score(app, 2, 20, 4);
  add_event(app, 1, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  app.reg.Current_Page = 2;
  app.main_frame.find_menu("StaveSet")->click();
  f.bars_per_page_box.set_text("8");  // read only for a new score
  f.clef_box.set_list_index(1);
  f.key_box.set_list_index(10);
  f.stave_tab_ok.click();
  const ScoreTables& score = app.score;
  EXPECT_EQ(score.Max_Bars_Per_Page, 20);
  EXPECT_EQ(score.count(1, 0, 2), 1);
  // The new clef holds from the current page to the end, while the key is written on the current
  // page only. The key is read on the second stave, which it reaches because keys are unified:
  // index 10 less 7 is 3 sharps.
  for (int page = 0; page <= 4; ++page) {
    EXPECT_EQ(score.event(page, 0, 1, 1).Value, page >= 2 ? ClefCode::Bass : ClefCode::Treble) << page;
    EXPECT_EQ(score.event(page, 1, 1, 2).Value, page == 2 ? 3 : 0) << page;
  }
  // Bar record 1 lies on the first page, before the page being edited, so its key stays as it was.
  EXPECT_EQ(score.Bar_Table(1).Key, 0);
  EXPECT_EQ(requested("Notation_DefineStaves"), 0);
  EXPECT_EQ(requested("Notation_Rebuild_Score"), 0);
  EXPECT_EQ(requested("Clear_Braille_Text"), 1);
}

// Stave(s) shows the score in hand: a box only a new score may change is off with its arrows, which
// would otherwise still step the number it shows; File New turns the pairs on again.
TEST_F(StaveTabTest, TheBoxesOnlyANewScoreChangesAreOffWithTheirArrows) {
  const struct {
    const char* name;
    ui::TextBox SettingsDialog::*box;
    ui::SpinButton SettingsDialog::*spin;
  } pairs[] = {{"bars per page", &SettingsDialog::bars_per_page_box, &SettingsDialog::bars_per_page_spin},
               {"staves", &SettingsDialog::staves_box, &SettingsDialog::staves_spin},
               {"tempo", &SettingsDialog::tempo_box, &SettingsDialog::tempo_spin},
               {"beats", &SettingsDialog::beats_box, &SettingsDialog::beats_spin},
               {"beat", &SettingsDialog::beat_unit_box, &SettingsDialog::beat_unit_spin}};
  // Both commands open the same dialog, so the state of the boxes has to be set on every opening.
  // Running them one after the other shows that File New undoes what Stave(s) switched off.
  app.main_frame.find_menu("StaveSet")->click();
  for (const auto& p : pairs) {
    EXPECT_FALSE((f.*p.box).enabled()) << p.name;
    EXPECT_FALSE((f.*p.spin).enabled()) << p.name;
  }
  f.stave_tab_cancel.click();
  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.New_Click();
  for (const auto& p : pairs) {
    EXPECT_TRUE((f.*p.box).enabled()) << p.name;
    EXPECT_TRUE((f.*p.spin).enabled()) << p.name;
  }
}

// A clef, key or time the tab writes into the score in hand is work the save question asks about;
// an OK that changes nothing leaves the score as saved.
TEST_F(StaveTabTest, AnOkThatChangesTheScoreLeavesItToSave) {
  // Each edit runs between opening the dialog and OK. The "looked at" cases matter because focus
  // and a change of staff refill or touch the boxes, and the handlers this sets off must not pass
  // for edits by the user.
  struct Case {
    const char* name;
    std::function<void()> edit;
    bool changed;
  } cases[] = {
      {"nothing", [] {}, false},
      {"the clef list looked at", [&] { f.clef_box.set_focus(); }, false},
      {"bass clef",
       [&] {
         f.clef_box.set_focus();
         f.clef_box.set_list_index(1);
       },
       true},
      {"tenor clef on the second stave",
       [&] {
         f.staff_name_box.set_list_index(1);
         f.clef_box.set_focus();
         f.clef_box.set_list_index(3);
       },
       true},
      {"the second stave looked at", [&] { f.staff_name_box.set_list_index(1); }, false},
      {"a violin's voice", [&] { f.voice_box.set_list_index(40); }, true},
      {"channel 3", [&] { f.channel_box.set_list_index(2); }, true},
      {"the first stave named",
       [&] {
         f.staff_name_box.set_edit_text("Flute");
         f.staff_name_box.key_up('E', 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a new score, or a clef written by an earlier case would make a later one
    // compare against the wrong start. The changed flag is cleared after the note is added, so
    // that only the dialog can set it again.
    make_empty_score(app, 2, 20, 1);
    add_event(app, 0, 0, 2, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
    app.reg.Score_Changed = false;
    app.main_frame.find_menu("StaveSet")->click();
    c.edit();
    f.stave_tab_ok.click();
    // A dialog still open would make the flag meaningless and carry over into the next case, so
    // the test stops here.
    ASSERT_FALSE(f.visible());
    EXPECT_EQ(app.reg.Score_Changed, c.changed);
  }
}

// What the notation window shows: each stave view's place and size and what is drawn in it, and
// how far the window scrolls.
struct ViewShows {
  ui::Geometry geometry;
  std::vector<ui::DrawOp> drawn;
  bool operator==(const ViewShows&) const = default;
};
struct NotationShows {
  std::vector<ViewShows> views;
  int scroll_max = 0;
  bool operator==(const NotationShows&) const = default;
};

// Takes a copy of the window's state for comparison. Views that are not loaded are skipped before
// they are accessed, so two results also differ when the number of loaded views does.
NotationShows notation_shows(Application& app) {
  NotationShows shown;
  for (int i = 0; i < app.notation_draw.Stave_Pictures; ++i) {
    if (!app.notation_window.stave_views.loaded(i)) continue;
    ui::PictureBox& view = app.notation_window.stave_views(i);
    shown.views.push_back({view.geometry(), view.canvas().ops()});
  }
  shown.scroll_max = app.notation_window.vertical_scroll_bar.max();
  return shown;
}

// After the Stave tab's OK the notation shows at once what the tab made of the score, as a zoom
// to the same size would show it: a new score's views sized for it, and every view drawn again.
TEST(StaveOkShows, TheScoreAsAZoomWouldShowIt) {
  struct Case {
    const char* name;
    bool file_new;
  } cases[] = {{"File New, one stave of 8 bars in G", true}, {"Options Stave(s), bass clef", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own application without the fixture, whose wrappers would replace the
    // stave preview with a log entry.
    TestApp t;
    Application& app = t.app;
    SettingsDialog& f = app.settings_dialog;
    seed_program_folder(t.folder, installed_data_folder());
    load_note_names(app);
    Defaults_Read_Config(app.settings_dialog.preferences(), kPreferencesFile);
    f.hide();
    app.edit_ports.Notation_DefineStaves();
    add_event(app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 72, .Duration = 10});
    // The old score is laid out and drawn first. Without that there would be no views of the wrong
    // size or content for OK to replace, and the test would prove less.
    app.main_frame.Set_Pic_Height();
    app.edit_ports.redraw_page();
    if (c.file_new) {
      app.main_frame.New_Click();
      f.bars_per_page_box.set_text("8");  // four systems, not the ten of the score before
      f.staves_box.set_text("1");
      f.beats_box.set_text("3");
      f.beat_unit_box.set_text("4");
      f.key_box.set_list_index(8);  // one sharp
    } else {
      app.main_frame.StaveSet_Click();
      f.clef_box.set_list_index(1);  // bass
    }
    f.stave_tab_ok.click();
    ASSERT_FALSE(f.visible());
    // The copy must be taken before the zoom, which sets the views up again at the size they
    // already have and so serves as the reference.
    const NotationShows after_ok = notation_shows(app);
    app.main_frame.Size_Click(app.settings.Pic_Height, app.settings.Pic_Width);
    EXPECT_TRUE(notation_shows(app) == after_ok);
  }
}

// The first OK is answered with Cancel and must change nothing: the dialog stays open and the
// braille is kept. The second is answered with Yes, and the clearing may only follow the saving.
TEST_F(StaveTabTest, UnsavedBrailleIsOfferedForSavingBeforeItIsEmptied) {
  app.reg.Braille_Changed = true;
  app.main_frame.find_menu("StaveSet")->click();
  t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  f.stave_tab_ok.click();
  EXPECT_TRUE(f.visible());
  EXPECT_EQ(requested("Clear_Braille_Text"), 0);
  t.dialogs.answer_message(ui::MsgAnswer::Yes);
  // The file answers are used in the order they are queued: the score is saved first, then the
  // braille, so swapping these two lines would give each file the other's name.
  t.dialogs.answer_file((t.folder / "work.vel").string());
  t.dialogs.answer_file((t.folder / "work.brl").string());
  f.stave_tab_ok.click();
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(std::filesystem::exists(t.folder / "work.brl"));
  EXPECT_EQ(requested("Save_Braille_File"), 1);
  EXPECT_EQ(requested("Clear_Braille_Text"), 1);
  // One question for each press of OK: the single Yes covers both the score and the braille.
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{"Save Current Work?", "Save Current Work?"}));
}

}  // namespace
}  // namespace vellora::test
