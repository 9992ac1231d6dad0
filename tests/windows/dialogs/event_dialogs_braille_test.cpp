// The event dialogs end to end: what they add reaches the braille, in both formats, as the same
// marks typed into a score text give, and survives a save and load of the score file.

#include <gtest/gtest.h>

#include <string>

#include "batch/score_text.h"
#include "config/build_folders.h"
#include "score/pitch_tables.h"
#include "score/score_event.h"
#include "scorefile/save_score_file.h"
#include "support/test_app.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

const std::string kHeader = "staves 2\nbars 4\ntime 4/4\nclef 1 bass\nset Show_Lyrics\n";
const std::string kLower = "music 1\n| C3/1 | G2/1 |\n";

struct DialogsToBraille : ::testing::Test {
  static void prepare(Application& app) {
    read_note_name_file(app.pitch, vellora::source_data_folder().string() + "/" + kNoteNameFile);
  }
  static std::string braille(Application& app) {
    app.main_frame.Translate_Click();
    return app.braille_window.braille_box.text();
  }
  // The slot of the note of `value` in bar 1 of stave 0.
  static int16_t slot_of(Application& app, int32_t value) {
    for (int slot = 1; slot <= app.score.count(0, 0, 1); ++slot) {
      const ScoreEvent& e = app.score.event(0, 0, 1, slot);
      const bool note = e.kind_code() == EventKind::Note || e.kind_code() == EventKind::AddedNote;
      if (note && e.Value == value) return static_cast<int16_t>(slot);
    }
    return 0;
  }
  // The lyrics of both bars of stave 0, a dynamic at the first beat, a fingering on C and a
  // staccato on D, each through its dialog.
  static void add_through_dialogs(Application& app) {
    Registers& reg = app.reg;
    ui::MenuItem& tools = *app.main_frame.find_menu("Tools");
    reg.Current_Page = 0;
    reg.Current_Line = 0;
    reg.Current_Stave = 0;
    for (auto [bar, words] : {std::pair{1, "sing a"}, std::pair{2, "song \\"}}) {
      reg.Current_Bar = static_cast<int16_t>(bar);
      tools.find("Lyr")->click();
      app.LyricsFrm.lyrics_box.set_text(words);
      app.LyricsFrm.ok_button.click();
    }
    reg.Current_Bar = 1;
    reg.pending.Beat = 1;
    reg.pending.Ticks = 0;
    reg.Mouse_Y = 200;
    tools.find("DynEx")->click();
    app.Dynamics.expression_box.set_text("mf");
    app.Dynamics.ok_button.click();
    reg.Current_Slot = slot_of(app, 60);
    ASSERT_NE(reg.Current_Slot, 0);
    tools.find("Fing")->click();
    app.Fingering.Form_KeyPress('1');
    app.Fingering.ok_button.click();
    reg.Current_Slot = slot_of(app, 62);
    ASSERT_NE(reg.Current_Slot, 0);
    app.Articulation.show();
    app.Articulation.staccato_check.set_value(1);
    app.Articulation.ok_button.click();
  }
};

TEST_F(DialogsToBraille, WhatTheDialogsAddReadsAsTheSameMarksTypedIntoAScore) {
  for (const char* format : {"section", "bar"}) {
    const std::string header = kHeader + "format " + format + "\n";
    test::TestApp typed;
    prepare(typed.app);
    batch::build_score_from_text(typed.app, header + "lyrics 0 1 sing a\nlyrics 0 2 song \\\n" +
                                                "music 0\n| !mf fing:1 C4/4 D4/4:st E4/4 F4/4 | G4/1 |\n" +
                                                kLower);
    test::TestApp plain;
    prepare(plain.app);
    batch::build_score_from_text(plain.app, header + "music 0\n| C4/4 D4/4 E4/4 F4/4 | G4/1 |\n" + kLower);
    test::TestApp edited;
    prepare(edited.app);
    batch::build_score_from_text(edited.app, header + "music 0\n| C4/4 D4/4 E4/4 F4/4 | G4/1 |\n" + kLower);
    const std::string before = braille(edited.app);
    EXPECT_EQ(before, braille(plain.app)) << format;
    add_through_dialogs(edited.app);
    const std::string after = braille(edited.app);
    EXPECT_NE(after, before) << format;
    EXPECT_EQ(after, braille(typed.app)) << format;

    // Saved and loaded again, the score gives the same braille.
    const std::string path = (edited.temp.path / "dialogs.vel").string();
    edited.dialogs.answer_file(path);
    ASSERT_TRUE(Save_Score_File(edited.app.score_file_context()));
    test::TestApp loaded;
    prepare(loaded.app);
    // The braille settings are the program's, not the score file's: the same as before.
    batch::build_score_from_text(loaded.app, header + "music 0\n| C4/4 |\n");
    loaded.dialogs.answer_file(path);
    loaded.app.main_frame.find_menu("VelloraLoad")->click();
    ASSERT_EQ(loaded.app.main_frame.File_Path, path);
    EXPECT_EQ(loaded.app.score.Lyric_Text(0, 1), "sing a");
    EXPECT_EQ(braille(loaded.app), after) << format;
  }
}

// The repeat search for groups runs when the repeat options say so.
TEST_F(DialogsToBraille, ComplexRepeatsChosenInTheDialogReachTheTranslation) {
  const std::string score =
      "bars 8\nformat section\nset Show_Repeats\nmusic 0\n"
      "| C4/4 D4/4 E4/4 F4/4 | G4/2 A4/2 | B4/1 | C4/4 D4/4 E4/4 F4/4 | G4/2 A4/2 | D4/1 | E4/1 | F4/1 |\n";
  std::string simple;
  std::string complex;
  for (bool group_search : {false, true}) {
    test::TestApp t;
    prepare(t.app);
    batch::build_score_from_text(t.app, score);
    t.app.settings_dialog.start_bar_number_box.set_text("3");
    t.app.settings_dialog.repeat_options_button.click();
    (group_search ? t.app.RptOption.complex_repeats_option : t.app.RptOption.simple_repeats_option)
        .set_value(true);
    t.app.RptOption.ok_button.click();
    (group_search ? complex : simple) = braille(t.app);
  }
  const std::string golden =
      test::file_bytes(vellora::test::test_data_folder().string() + "/braille_layout/complex_repeats.brm");
  EXPECT_EQ(complex, golden);
  EXPECT_NE(simple, complex);
}

}  // namespace
}  // namespace vellora
