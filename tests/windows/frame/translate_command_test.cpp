// The Translate command: the whole score into braille, the document laid out, the temporary events
// and the busy state gone afterwards whatever happens.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "base/failure.h"
#include "braille/layout/translation_run_position.h"
#include "braille/music/music_fixture.h"
#include "braille/text/braille_music_file.h"

namespace vellora::test {
namespace {

// Adds to the music fixture the two checks shared by the tests below: that the working position
// survives a translation, and that nothing of the busy state is left. Both are used after
// successful runs and after failing ones, since the command has to tidy up either way.
class TranslateCommandTest : public MusicTest {
 protected:
  // Call it before translating; expect_position_kept() compares against what is set here.
  void set_position() { set_translation_position(app); }
  void expect_position_kept() { expect_translation_position(app); }

  void expect_idle() {
    EXPECT_TRUE(app.braille_music.Translation_Idle);
    // The casts give the three different window classes one pointer type, which the braced list
    // needs to be looped over.
    for (const ui::Window* window :
         {static_cast<ui::Window*>(&app.main_frame), static_cast<ui::Window*>(&app.notation_window),
          static_cast<ui::Window*>(&app.braille_window)})
      EXPECT_EQ(window->mouse_pointer(), ui::MousePointer::Default) << window->name();
    EXPECT_EQ(continuation_events(), 0);
  }
};

// The layout hook doubles as a probe: it looks at the command from inside, while the lines after
// the click check what is left once it has returned.
TEST_F(TranslateCommandTest, TranslatesEveryBarAndLaysTheDocumentOut) {
  score(kSlurIntoPage);
  set_position();
  // Noted before the run, because the temporary events must not use up event ids for good.
  const int32_t ids = app.score.Last_Event_Id;
  // The layout runs while the command is busy and the temporary events are in the score.
  int runs = 0;
  app.Build_Braille_Page_Lyrics = [&] {
    ++runs;
    EXPECT_FALSE(app.braille_music.Translation_Idle);
    EXPECT_EQ(app.main_frame.mouse_pointer(), ui::MousePointer::Hourglass);
    EXPECT_EQ(continuation_events(), 1);
    // The bars are complete before the layout is called: this is the text found third in bars()
    // below.
    EXPECT_EQ(app.score.Braille_Bars(1, 0, 1), "EF~2VU ");
  };
  app.main_frame.Translate_Click();
  // Without this count the checks inside the hook could pass simply by never running.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(bars(), (std::vector<std::string>{"U;B\"DEFCCG ", "HIJDUC ", "EF~2VU ", " "}));
  EXPECT_TRUE(app.reg.Braille_Changed);
  EXPECT_EQ(app.score.Last_Event_Id, ids);
  expect_position_kept();
  expect_idle();
}

TEST_F(TranslateCommandTest, WithoutTheDocumentLayoutTheBarsAreLeftInBrailleBars) {
  score("music 0\n| C4/4 |");
  app.main_frame.Translate_Click();
  EXPECT_EQ(app.score.Braille_Bars(0, 0, 1), "\"? ");
  // The hook is not replaced here, and the fixture's list shows that it was called once.
  EXPECT_EQ(layouts, std::vector<std::string>{"Build_Braille_Page_Lyrics"});
}

// The order shows in the octave marks. Stave 0 gives ";Y " for C6 and then plain "Z " for D6, a
// step above. Were both staves of page 0 done first, D6 would follow the C2 of stave 1 and need a
// mark of its own.
TEST_F(TranslateCommandTest, StaveByStaveThenPageByPage) {
  // Page 1 of a stave continues from page 0 of the same stave: no octave mark for a step.
  score(
      "staves 2\nbars 1\npages 2\nmusic 0\n| C6/1 | D6/1 |\n"
      "music 1\n| C2/1 | D2/1 |");
  app.main_frame.Translate_Click();
  EXPECT_EQ(bars(0), (std::vector<std::string>{";Y ", "Z "}));
  EXPECT_EQ(bars(1), (std::vector<std::string>{"^Y ", "Z "}));
}

// The first run must bring the braille window up maximized and hide the notation window; the
// second must leave both alone.
TEST_F(TranslateCommandTest, ShowsTheBrailleWindowWhenItIsHidden) {
  score("music 0\n| C4/4 |");
  app.notation_window.show();
  app.main_frame.Translate_Click();
  EXPECT_TRUE(app.braille_window.visible());
  EXPECT_EQ(app.braille_window.window_state(), ui::WindowState::Maximized);
  EXPECT_FALSE(app.notation_window.visible());
  // Already shown: the windows stay as they are.
  app.notation_window.show();
  // Set back to Normal so that maximizing the window a second time would show.
  app.braille_window.set_window_state(ui::WindowState::Normal);
  app.main_frame.Translate_Click();
  EXPECT_TRUE(app.notation_window.visible());
  EXPECT_EQ(app.braille_window.window_state(), ui::WindowState::Normal);
}

// The command returns before doing any work: no bars, no changed flag and no call of the layout.
TEST_F(TranslateCommandTest, DoesNothingWhileAStyleIsBeingApplied) {
  score("music 0\n| C4/4 |");
  app.settings.Style_Combo_Busy = true;
  app.main_frame.Translate_Click();
  EXPECT_FALSE(app.reg.Braille_Changed);
  EXPECT_EQ(app.score.Braille_Bars(0, 0, 1), "");
  EXPECT_TRUE(layouts.empty());
}

// Called directly, the command lets the failure through to its caller, but puts the position, the
// pointers and the score in order first.
TEST_F(TranslateCommandTest, AFailingLayoutLeavesNothingBehind) {
  score(kSlurIntoPage);
  set_position();
  app.Build_Braille_Page_Lyrics = [] { fail(kFailureSubscript, "layout"); };
  EXPECT_THROW(app.main_frame.Translate_Click(), Failure);
  expect_position_kept();
  expect_idle();
}

// The same failure through the menu ends in one message naming Translate_Click, and no exception
// leaves the click.
TEST_F(TranslateCommandTest, TheMenuEntryReportsAFailureAndGoesOn) {
  score(kSlurIntoPage);
  app.Build_Braille_Page_Lyrics = [] { fail(kFailureSubscript, "layout"); };
  app.main_frame.find_menu("Options")->find("Translate")->click();
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_EQ(t.dialogs.messages()[0], error_box_text("Translate_Click", kFailureSubscript));
  expect_idle();
}

// Translate from the menu over braille edited since it was made (by a translation or read from a
// file) and saved nowhere asks first: Yes translates, No keeps the edited braille. Braille as made,
// or whose edits are saved, is replaced without a question.
TEST_F(TranslateCommandTest, TheMenuAsksBeforeReplacingEditedBraille) {
  score("music 0\n| C4/4 |");
  // Numbers the translations, so the text in the box tells which run made it.
  int runs = 0;
  app.Build_Braille_Page_Lyrics = [&] {
    app.braille_window.braille_box.set_text("MADE " + std::to_string(++runs));
  };
  const std::string brm = (t.folder / "kept.brm").string();
  test::write_bytes(brm, "FROM A FILE");
  const auto edit = [&] {
    app.braille_window.braille_box.set_text(app.braille_window.braille_box.text() + " TYPED");
  };
  struct Case {
    const char* name;
    std::function<void()> before;
    // Empty means that no question may come, and then no message at all is accepted.
    std::optional<ui::MsgAnswer> answer;  // to the question, when it comes
    bool translated;
  };
  const Case cases[] = {
      {"as translated", [] {}, std::nullopt, true},
      {"edited, Yes", edit, ui::MsgAnswer::Yes, true},
      {"edited, No", edit, ui::MsgAnswer::No, false},
      {"edited and saved",
       [&] {
         // The edit comes first: it is the saving afterwards that makes the question unnecessary.
         edit();
         t.dialogs.answer_file((t.folder / "saved.brm").string());
         ASSERT_TRUE(Save_Braille_File(app.braille_file_context()));
       },
       std::nullopt, true},
      {"read from a file",
       [&] {
         t.dialogs.answer_file(brm);
         Load_Braille_File(app.braille_file_context());
       },
       std::nullopt, true},
      {"read from a file and edited",
       [&] {
         t.dialogs.answer_file(brm);
         Load_Braille_File(app.braille_file_context());
         edit();
       },
       ui::MsgAnswer::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the case from fresh braille, as the case before may have left edited text in the box,
    // for example after No.
    app.main_frame.Translate_Click();
    c.before();
    // Drops what the preparation left in the dialogs, so the count below takes in the question
    // alone.
    t.dialogs.forget();
    const std::string before = app.braille_window.braille_box.text();
    const int runs_before = runs;
    if (c.answer) t.dialogs.answer_message(*c.answer);
    app.main_frame.find_menu("Options")->find("Translate")->click();
    EXPECT_EQ(t.dialogs.messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(t.dialogs.asked().back().buttons, ui::MsgButtons::YesNo);
    }
    // In the second case the direct call is run 3 and the box reads "MADE 3 TYPED"; Yes leads to
    // run 4 and "MADE 4". In the third, run 5 is edited, No is answered, and the box keeps "MADE 5
    // TYPED".
    EXPECT_EQ(runs, runs_before + (c.translated ? 1 : 0));
    EXPECT_EQ(app.braille_window.braille_box.text(), c.translated ? "MADE " + std::to_string(runs) : before);
  }
}

TEST_F(TranslateCommandTest, StaveNameMarginBarOverBarOnly) {
  score("staves 2\nmusic 0\n| C4/4 |");
  app.settings.Show_Staff_Name = true;
  ui::ComboBox& names = app.settings_dialog.staff_name_box;
  names.clear();
  // The score has two staves, so the width comes from the longer of the first two names, the 11
  // letters of "Violoncello". The third name is longer but belongs to no stave and must not count.
  for (const char* name : {"Flute", "Violoncello", "A much longer name of no stave"}) names.add_item(name);
  app.main_frame.Translate_Click();
  EXPECT_EQ(app.braille_music.Stave_Name_Width, 11);
  // Show_Staff_Name stays on, so the margin of 0 is due to the format alone.
  app.settings.Braille_Format = 0;
  app.main_frame.Translate_Click();
  EXPECT_EQ(app.braille_music.Stave_Name_Width, 0);
}

TEST_F(TranslateCommandTest, PrintMarksStartAfreshEveryRun) {
  score("bars 2\nmusic 0\n| pagemark:4 C4/1 |");
  app.main_frame.Translate_Click();
  EXPECT_EQ(app.braille_music.PrintMarkTable(1).Page, 4);
  // Shortens the event list by hand, so the second run meets no page mark and the 4 from the first
  // run must not linger in the table.
  app.score.count(0, 0, 1) = 3;  // the mark and the note gone
  app.main_frame.Translate_Click();
  EXPECT_EQ(app.braille_music.PrintMarkTable(1).Page, 0);
  EXPECT_EQ(app.braille_music.PrintMarkTable.upper(), 2);
}

}  // namespace
}  // namespace vellora::test
