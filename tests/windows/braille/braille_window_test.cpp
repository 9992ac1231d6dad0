// The braille window as the document build and the other commands use it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "support/braille_layout_fixture.h"
#include "support/key_script.h"

namespace vellora {
namespace {

// Positions count bytes from 0, a line end (CR LF) being two; the box's lines count from 0 and a
// text that ends with a line end has an empty last line.
TEST(BrailleWindow, PositionsAndLines) {
  test::TestApp t;
  ui::RichTextBox& box = t.app.braille_window.braille_box;
  box.set_text("AB\r\nCD\x01\r\n");
  const struct {
    int line;
    int index;
  } starts[] = {{0, 0}, {1, 4}, {2, 9}, {3, -1}, {-1, -1}};
  for (const auto& s : starts) EXPECT_EQ(box.line_index(s.line), s.index) << s.line;
  EXPECT_EQ(box.line_count(), 3);
  const struct {
    int position;
    int line;
  } positions[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {6, 1}, {8, 1}, {9, 2}, {99, 2}};
  for (const auto& p : positions) EXPECT_EQ(box.line_from_char(p.position), p.line) << p.position;
}

TEST(BrailleWindow, ChangesOfTheTextAreUnsavedChanges) {
  test::TestApp t;
  t.app.reg.Braille_Changed = false;
  t.app.braille_window.braille_box.set_text("ABC");
  EXPECT_TRUE(t.app.reg.Braille_Changed);
  t.app.reg.Braille_Changed = false;
  t.app.braille_window.braille_box.set_text({});
  EXPECT_EQ(t.app.braille_window.braille_box.text(), "");
  EXPECT_TRUE(t.app.reg.Braille_Changed);
}

// The title page stands before the heading; the build takes the title braille out of the title
// page's box.
// A dialog confirmed with Return (File > Save > Braille Music, or Print after it) leaves the key's
// release to the braille window once it is gone: the window, which never had the key pressed, runs
// no rule for it, and the braille stays as the braille music file holds it, so Exit asks nothing.
// A cell typed before the release is a change, and Exit asks.
TEST(BrailleWindow, AReleasedKeyThatChangesNoBrailleLeavesNoWorkUnsaved) {
  const struct {
    const char* name;
    bool printed;
    bool typed;
  } cases[] = {
      {"saved with Return", false, false},
      {"printed with Return after the save", true, false},
      {"a cell typed after the save", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp t;
    Application& app = t.app;
    test::make_empty_score(app, 1, 4);
    app.edit_ports.Notation_DefineStaves();
    app.main_frame.find_menu("Translate")->click();
    ui::RichTextBox& box = app.braille_window.braille_box;
    ASSERT_FALSE(box.text().empty());
    const std::string translated = box.text();
    t.dialogs.answer_file((t.folder / "work.brm").string());
    app.main_frame.find_menu("Save_Braille")->click();
    ASSERT_FALSE(app.reg.Braille_Changed);
    if (c.printed) {
      t.dialogs.answer_printer(ui::PrinterAnswer{.printer = 0, .all_pages = true, .copies = 1});
      app.main_frame.find_menu("Print")->click();
      ASSERT_EQ(t.fakes.printers.jobs.size(), 1u);
    }
    test::KeyScript keys(box);
    box.set_focus();
    if (c.typed) keys.type("a");
    keys.up(test::kKeyEnter);
    EXPECT_EQ(box.text() != translated, c.typed);
    EXPECT_EQ(app.reg.Braille_Changed, c.typed);
    t.dialogs.forget();
    t.dialogs.answer_message(ui::MsgAnswer::Cancel);
    app.main_frame.find_menu("Exit")->click();
    EXPECT_EQ(t.dialogs.messages(),
              c.typed ? std::vector<std::string>{"Do you wish to Save your Current Work before "
                                                 "Exiting?"}
                      : std::vector<std::string>{});
  }
}

TEST(BrailleWindow, TheTitlePageOpensTheDocument) {
  test::LayoutFixture f(1, 2);
  f.set_bars(0, {"\"DE ", " "});
  f.app().title_page_window.title_box.set_text("MINUET");
  f.build();
  const std::vector<std::string> lines = f.window_lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(lines[0].find_first_not_of(' ')), "MINUET");
  EXPECT_EQ(lines.back(), "  \"DE");
  EXPECT_EQ(f.app().title_page_window.braille_lines_box.text(), "");
}

TEST(BrailleWindow, LayoutSettingsComeFromTheSettingsDialog) {
  test::TestApp t;
  Application& app = t.app;
  LayoutSettings s = read_layout_settings(app.braille_layout_context());
  EXPECT_EQ(s.Line_Width, 40);
  EXPECT_EQ(s.Page_Length, 25);
  EXPECT_EQ(s.Music_Indent, 2);
  EXPECT_EQ(s.Start_Bar_Number, 1);
  EXPECT_EQ(s.Measures_Per_Section, 8);
  EXPECT_TRUE(s.Braille_Page_Numbering);
  EXPECT_EQ(s.Start_Page_Number, 1);
  EXPECT_EQ(s.First_Page_To_Number, 2);
  EXPECT_FALSE(s.Print_Page_Numbering);
  EXPECT_TRUE(s.Offset_Text);
  app.settings_dialog.line_width_box.set_text(" 32 cells");
  app.settings_dialog.start_bar_number_box.set_text("abc");
  app.settings_dialog.Stave_Table(1, StaveColumn::Channel) = kSilentChannel;
  app.settings.Show_Hand_Signs = true;
  app.settings.Style_Name = "Keyboard.sty";
  s = read_layout_settings(app.braille_layout_context());
  EXPECT_EQ(s.Line_Width, 32);
  EXPECT_EQ(s.Start_Bar_Number, 0);
  EXPECT_TRUE(s.sounding(0));
  EXPECT_FALSE(s.sounding(1));
  EXPECT_TRUE(s.Show_Hand_Signs);
  EXPECT_EQ(s.Style_Name, "Keyboard.sty");
}

}  // namespace
}  // namespace vellora
