/*
 * Drives the braille styles through the menu commands, the dialog's style list and the Save Style
 * button, and checks what reaches the settings, the dialog boxes, the menu ticks and User.sty.
 * Choosing a style brings its file into the settings and boxes, and Save Style writes them back.
 * Tests of refused files choose Keyboard first and then look for traces of User.sty. The
 * translations counter tells a choice from the menu, which translates, from one in the list, which
 * does not.
 */
#include "windows/settings/braille_styles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/application.h"
#include "support/allocation_limit.h"
#include "support/file_size_limit.h"
#include "support/non_files.h"
#include "support/style_file_text.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using StylesTest = SettingsTest;

TEST_F(StylesTest, SaveStyleWritesTheOptionsInForceAndTheStyleLoadsThemBack) {
  // Save Style writes nothing while no style is chosen, so the user style has to be in force
  // first; choosing it after the options were set would load the file over them.
  app.main_frame.find_menu("Usr")->click();
  f.section_by_section_option.click();
  f.line_between_sections_check.click();
  f.music_indent_box.set_text("4");
  f.lyric_indent_box.set_text("2");
  f.lyric_runover_box.set_text("6");
  f.bars_per_section_box.set_text("12");
  f.show_clef_signs_check.set_value(1);
  f.show_measure_number_check.set_value(1);
  f.measure_on_free_line_check.set_value(1);
  f.show_lyrics_check.set_value(1);
  f.page_system_marking_check.set_value(1);
  f.offset_text_check.set_value(0);
  f.save_style_button.click();
  EXPECT_EQ(file_bytes(t.folder / "User.sty"), style_file_text());
  EXPECT_EQ(t.dialogs.messages().back(), "Style User.sty Saved.");
  EXPECT_EQ(t.dialogs.asked().back().icon, ui::MsgIcon::None);

  // Keyboard sets bar over bar and hand signs, unlike the style just saved, so the Braille_Format
  // of 0 and the cleared hand signs below must come from reading the file.
  app.main_frame.find_menu("Kbd_Style")->click();
  EXPECT_EQ(app.settings.Braille_Format, 1);
  EXPECT_TRUE(app.settings.Show_Hand_Signs);
  app.main_frame.find_menu("Usr")->click();
  const Settings& s = app.settings;
  EXPECT_EQ(s.Braille_Format, 0);
  EXPECT_TRUE(f.section_by_section_option.value());
  EXPECT_TRUE(s.Line_Between_Parallels && s.Show_Clef_Signs && s.Show_Measure_Number &&
              s.Measure_On_Free_Line);
  EXPECT_TRUE(s.Show_Lyrics && s.Print_Page_System_Marking);
  EXPECT_FALSE(s.Show_Hand_Signs || s.Show_Tempo || s.Octave_Sign_Every_Measure);
  EXPECT_EQ(f.bars_per_section_box.text(), "12");
  EXPECT_EQ(f.offset_text_check.value(), 0);
}

TEST_F(StylesTest, TheMenuTranslatesOnceAndTheListDoesNotTranslate) {
  app.main_frame.find_menu("Lyr_Style")->click();
  // One click gives one translation, though the command also moves the list to its row: that
  // change must not bring a second.
  EXPECT_EQ(translations, 1);
  EXPECT_EQ(app.settings.Style_Name, "Lyrics.sty");
  EXPECT_EQ(f.style_box.list_index(), 2);
  // The box is usable under Keyboard and disabled under Lyrics, and a choice in the list has to
  // switch it just as the menu does.
  EXPECT_FALSE(f.bars_per_section_box.enabled());
  for (const char* item : {"Kbd_Style", "Inst_Style", "Lyr_Style", "Sngl_Line", "Usr"})
    EXPECT_EQ(app.main_frame.find_menu(item)->checked(), std::string(item) == "Lyr_Style") << item;

  // The same style from the menu again: the list does not change, one translation.
  app.main_frame.find_menu("Lyr_Style")->click();
  EXPECT_EQ(translations, 2);

  f.style_box.set_list_index(0);  // the user chooses "Keyboard" in the dialog
  EXPECT_EQ(translations, 2);
  EXPECT_FALSE(app.settings.Style_Combo_Busy);
  EXPECT_EQ(app.settings.Style_Name, "Keyboard.sty");
  EXPECT_TRUE(app.main_frame.find_menu("Kbd_Style")->checked());
  EXPECT_FALSE(app.main_frame.find_menu("Lyr_Style")->checked());
  EXPECT_TRUE(f.bars_per_section_box.enabled());
}

TEST_F(StylesTest, SingleLineOutlivesANewScore) {
  app.main_frame.find_menu("Sngl_Line")->click();
  EXPECT_TRUE(app.settings.Single_Line_Style);
  EXPECT_FALSE(f.bars_per_section_box.enabled());
  // Queued before the click, because New may ask about saving the current work while the click is
  // still running.
  t.dialogs.answer_message(ui::MsgAnswer::No);
  app.main_frame.find_menu("New")->click();
  EXPECT_TRUE(app.settings.Single_Line_Style);
  EXPECT_FALSE(f.bars_per_section_box.enabled());
  EXPECT_TRUE(app.main_frame.find_menu("Sngl_Line")->checked());
}

TEST_F(StylesTest, NoStyleChosenReadsNothing) {
  // Both leftovers of the single line style are set by hand, so that the read has something to
  // clear: with no style name it still reports success and puts the two back.
  app.settings.Single_Line_Style = true;
  f.bars_per_section_box.set_enabled(false);
  EXPECT_TRUE(Defaults_Read_Style(app.settings_dialog.preferences()));
  EXPECT_FALSE(app.settings.Single_Line_Style);
  EXPECT_TRUE(f.bars_per_section_box.enabled());
  // Save Style with no style: nothing written, nothing said.
  f.save_style_button.click();
  EXPECT_TRUE(t.dialogs.messages().empty());
}

struct BadStyle {
  const char* name;
  bool file_exists;
  // Whole lines kept from the start of the full text; 0 gives an empty file, which is a different
  // case from a missing one.
  int lines;  // of User.sty, when it exists
};

class BadStyleFiles : public StylesTest, public ::testing::WithParamInterface<BadStyle> {};

TEST_P(BadStyleFiles, LeaveTheStyleInForce) {
  app.main_frame.find_menu("Kbd_Style")->click();
  const Settings before = app.settings;
  const int translated = translations;
  std::filesystem::remove(t.folder / "User.sty");
  if (GetParam().file_exists) {
    std::string text = style_file_text();
    std::size_t cut = 0;
    // Each round moves cut just past the next CR LF, so 12 rounds keep twelve whole lines and 0
    // rounds keep nothing. The count must not exceed the lines of the full text: find would return
    // npos, and npos + 2 wraps round to 1.
    for (int i = 0; i < GetParam().lines; ++i) cut = text.find("\r\n", cut) + 2;
    write_bytes(t.folder / "User.sty", text.substr(0, cut));
  }
  t.dialogs.forget();
  app.main_frame.find_menu("Usr")->click();
  ASSERT_EQ(t.dialogs.messages().size(), 1u);
  EXPECT_NE(t.dialogs.messages()[0].find("User.sty"), std::string::npos);
  EXPECT_EQ(app.settings.Style_Name, "Keyboard.sty");
  EXPECT_EQ(app.settings.Braille_Format, before.Braille_Format);
  EXPECT_EQ(app.settings.Show_Hand_Signs, before.Show_Hand_Signs);
  // The full text has Music Indent = 4, so a 4 here would mean that part of a refused file had
  // been applied.
  EXPECT_EQ(f.music_indent_box.text(), "2");
  EXPECT_EQ(f.style_box.list_index(), 0);
  EXPECT_TRUE(app.main_frame.find_menu("Kbd_Style")->checked());
  EXPECT_FALSE(app.main_frame.find_menu("Usr")->checked());
  EXPECT_EQ(translations, translated);
  // Chosen in the dialog's list, the list goes back to the style in force.
  f.style_box.set_list_index(4);
  EXPECT_EQ(f.style_box.list_index(), 0);
  EXPECT_EQ(app.settings.Style_Name, "Keyboard.sty");
}

INSTANTIATE_TEST_SUITE_P(Files, BadStyleFiles,
                         ::testing::Values(BadStyle{"Missing", false, 0}, BadStyle{"TwelveLines", true, 12},
                                           BadStyle{"NineteenLines", true, 19}, BadStyle{"Empty", true, 0}),
                         [](const ::testing::TestParamInfo<BadStyle>& c) {
                           return std::string(c.param.name);
                         });

// A style file that is no file, or larger than any style, is refused unread: the style in force
// stays and the user is told once.
TEST_F(StylesTest, AStyleThatIsNoFileIsRefusedUnreadAndTheStyleInForceStays) {
  app.main_frame.find_menu("Kbd_Style")->click();
  const test::TempFolder elsewhere;
  std::vector<test::NonFile> non_files = make_non_files(elsewhere.path, ".sty");
  // The size asked for is 1 << 30 bytes, 1024 times the 1 << 20 allowed during the click, so
  // reading the whole file into memory would break the limit.
  non_files.push_back({"more bytes than any style",
                       make_sparse_file(elsewhere.path / "huge.sty", "Braille Format", 1ULL << 30)});
  for (const test::NonFile& non_file : non_files) {
    SCOPED_TRACE(non_file.what);
    // create_symlink fails when the name is taken. From the second round on, remove deletes the
    // link of the round before and not what it points to.
    std::filesystem::remove(t.folder / "User.sty");
    std::filesystem::create_symlink(non_file.path, t.folder / "User.sty");
    t.dialogs.forget();
    {
      // The limit covers the click alone; the block ends before the checks, whose strings and
      // reports need memory of their own.
      const AllocationLimit memory(1 << 20);
      app.main_frame.find_menu("Usr")->click();
    }
    EXPECT_EQ(
        t.dialogs.messages(),
        std::vector<std::string>{"Style File User.sty is missing or incomplete. The style in use is kept."});
    EXPECT_EQ(app.settings.Style_Name, "Keyboard.sty");
    EXPECT_TRUE(app.main_frame.find_menu("Kbd_Style")->checked());
  }
}

TEST_F(StylesTest, AFlagInSmallLettersClearsItsOption) {
  std::string text = style_file_text();
  // Both texts are 22 characters long, so the line end stays where it was. A flag written "true"
  // counts as off, and the rest of the file is still taken.
  text.replace(text.find("Show Clef Signs = True"), 22, "Show Clef Signs = true");
  write_bytes(t.folder / "User.sty", text);
  app.main_frame.find_menu("Usr")->click();
  EXPECT_FALSE(app.settings.Show_Clef_Signs);
  EXPECT_EQ(f.show_clef_signs_check.value(), 0);
  EXPECT_TRUE(app.settings.Show_Measure_Number);
}

// A value out of the range the dialog keeps is replaced by its default with a warning; values in
// range that leave no room for a cell are taken, and the Translate the style command runs says so,
// the score untouched.
TEST_F(StylesTest, StyleValuesAreCheckedWhenReadAndALayoutWithNoRoomIsRefused) {
  struct Case {
    const char* line;
    const char* value;
    const char* box_text;
    const char* message;
  };
  // The first two values are out of range, so their boxes get the default. The third is in range
  // and stays in its box: 41 cells of indent and one for the words make 42, more than the 40 of
  // the line.
  const Case cases[] = {
      {"Music Indent = 4", "-3", "2",
       "The Music Indent in User.sty (-3) is out of range (0 to 32767). The default 2 is used."},
      {"Measures per Section = 12", "0", "8",
       "The Measures per Section in User.sty (0) is out of range (1 to 32767). The default 8 is used."},
      {"Lyric Indent = 2", "41", "41",
       "The braille lines have no room for the lyrics: 42 cells are needed and the Line Width is 40. A lyric "
       "line begins after the Lyric Indent of 41 cells with a cell of the words. Lower the Lyric Indent or "
       "widen the Line Width."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = style_file_text();
    const std::string line = c.line;
    const std::string key = line.substr(0, line.find(" = "));
    text.replace(text.find(line), line.size(), key + " = " + c.value);
    write_bytes(t.folder / "User.sty", text);
    const ScoreTables before = app.score;
    // Messages of earlier rounds stay in the list, so the first new one is at this index. Others
    // may follow it, hence only the check for more than before.
    const size_t shown = t.dialogs.messages().size();
    app.main_frame.find_menu("Usr")->click();
    ASSERT_GT(t.dialogs.messages().size(), shown);
    EXPECT_EQ(t.dialogs.messages()[shown], c.message);
    ui::TextBox& box = key == "Music Indent"   ? f.music_indent_box
                       : key == "Lyric Indent" ? f.lyric_indent_box
                                               : f.bars_per_section_box;
    EXPECT_EQ(box.text(), c.box_text);
    EXPECT_TRUE(app.score.Score == before.Score);
    EXPECT_TRUE(app.score.Event_Locator == before.Event_Locator);
  }
}

TEST_F(StylesTest, AStyleThatCannotBeWrittenSaysSo) {
  app.main_frame.find_menu("Usr")->click();
  const std::string before = file_bytes(t.folder / "User.sty");
  // Makes the options differ from the file, so that unchanged bytes afterwards prove that the
  // failed saves left it alone.
  f.show_clef_signs_check.click();
  {
    // The write fails half-way, as on a full disk.
    const test::FileSizeLimit limit(16);
    f.save_style_button.click();
  }
  EXPECT_EQ(t.dialogs.messages().back(),
            "Style User.sty Not Saved.\rThe file would be larger than the system allows.");
  EXPECT_EQ(file_bytes(t.folder / "User.sty"), before);
  // A style file the user made read-only.
  ASSERT_EQ(::chmod((t.folder / "User.sty").c_str(), 0444), 0);
  f.save_style_button.click();
  EXPECT_EQ(t.dialogs.messages().back(), "Style User.sty Not Saved.\rThe file is read-only.");
  EXPECT_EQ(file_bytes(t.folder / "User.sty"), before);
}

TEST_F(StylesTest, TheShippedStylesAreWhatTheirNamesPromise) {
  app.main_frame.find_menu("Kbd_Style")->click();
  EXPECT_EQ(app.settings.Braille_Format, 1);
  EXPECT_TRUE(app.settings.Show_Hand_Signs);
  // The order matters here: Keyboard has just turned the hand signs on, so Instrumental has to
  // turn them off itself.
  app.main_frame.find_menu("Inst_Style")->click();
  EXPECT_EQ(app.settings.Braille_Format, 0);
  EXPECT_FALSE(app.settings.Show_Hand_Signs);
  app.main_frame.find_menu("Lyr_Style")->click();
  EXPECT_TRUE(app.settings.Show_Lyrics);
  EXPECT_TRUE(f.show_lyrics_check.enabled());
  app.main_frame.find_menu("Sngl_Line")->click();
  EXPECT_EQ(app.settings.Braille_Format, 0);
  EXPECT_TRUE(app.settings.Single_Line_Style);
  EXPECT_TRUE(t.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora::test
