// The braille window as the document build and the other commands use it.

#include <gtest/gtest.h>

#include <string>

#include "braille/layout/document_build.h"
#include "support/braille_layout_fixture.h"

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
