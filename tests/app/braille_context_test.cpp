#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

TEST(BrailleContext, EveryPortAndLinkOfTheLayoutIsBound) {
  TestApp t;
  std::vector<std::string> unbound;
  const auto note_unbound = [&](const std::string& name, bool bound) {
    if (!bound) unbound.push_back(name);
  };
  t.app.braille_layout_ports.each_port(note_unbound);
  t.app.braille_layout.links.each_port(note_unbound);
  EXPECT_EQ(unbound, std::vector<std::string>{});
}

// The build takes the page fields from the settings dialog and the first bar number and the stave
// names from the score document.
TEST(BrailleContext, TheLayoutSettingsComeFromTheDialogFieldsAndTheDocument) {
  TestApp t;
  SettingsDialog& form = t.app.settings_dialog;
  form.line_width_box.set_text("33");
  form.page_length_box.set_text("21");
  form.music_indent_box.set_text("3");
  form.bars_per_section_box.set_text("6");
  form.start_page_number_box.set_text("5");
  form.braille_page_numbering_check.set_value(0);
  form.print_page_numbering_check.set_value(1);
  form.offset_text_check.set_value(0);
  t.app.doc.First_Bar_Number = "0";
  t.app.doc.Stave_Names = {"Violin", "Piano"};
  const LayoutSettings s = read_layout_settings(t.app.braille_layout_context());
  EXPECT_EQ(s.Line_Width, 33);
  EXPECT_EQ(s.Page_Length, 21);
  EXPECT_EQ(s.Music_Indent, 3);
  EXPECT_EQ(s.Measures_Per_Section, 6);
  EXPECT_EQ(s.Start_Page_Number, 5);
  EXPECT_FALSE(s.Braille_Page_Numbering);
  EXPECT_TRUE(s.Print_Page_Numbering);
  EXPECT_FALSE(s.Offset_Text);
  EXPECT_EQ(s.Start_Bar_Number, 0);
  EXPECT_EQ(s.Stave_Names, (std::vector<std::string>{"Violin", "Piano"}));
}

// The title page's braille lines are handed over once: the next build gets none until the title
// is translated again.
TEST(BrailleContext, TheTitleBrailleIsTakenFromTheTitlePageOnce) {
  TestApp t;
  EXPECT_EQ(t.app.braille_layout_ports.Take_Title_Braille(), "");
  t.app.title_page_window.title_box.set_text("SONATA\r\n");
  const std::string lines = t.app.braille_layout_ports.Take_Title_Braille();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.substr(lines.size() - 2), "\r\n");
  EXPECT_EQ(t.app.title_page_window.braille_lines_box.text(), "");
  t.app.title_page_window.title_box.set_text("");
  EXPECT_EQ(t.app.braille_layout_ports.Take_Title_Braille(), "");
}

}  // namespace
}  // namespace vellora::test
