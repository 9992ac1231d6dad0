// The braille page fields of the settings dialog and the braille page settings they edit.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using BraillePageBinding = SettingsTest;

TEST_F(BraillePageBinding, EachBoxWritesItsSettingAsItChanges) {
  // Pointers to members pair each box with its field, so one loop covers them all. A box tied to
  // the wrong field fails at its own row, and the message names the box.
  const struct {
    ui::TextBox SettingsDialog::*box;
    std::string BraillePageFields::*field;
  } texts[] = {
      {&SettingsDialog::line_width_box, &BraillePageFields::Line_Width},
      {&SettingsDialog::page_length_box, &BraillePageFields::Page_Length},
      {&SettingsDialog::music_indent_box, &BraillePageFields::Music_Indent},
      {&SettingsDialog::lyric_indent_box, &BraillePageFields::Lyric_Indent},
      {&SettingsDialog::lyric_runover_box, &BraillePageFields::Lyric_Runover_Indent},
      {&SettingsDialog::bars_per_section_box, &BraillePageFields::Measures_Per_Section},
      {&SettingsDialog::start_page_number_box, &BraillePageFields::Start_Page_Number},
      {&SettingsDialog::first_page_to_number_box, &BraillePageFields::First_Page_To_Number},
      {&SettingsDialog::print_start_page_box, &BraillePageFields::Print_Start_Page},
  };
  // A reference to the live settings: each check sees what the box wrote, with no OK in between.
  BraillePageFields& page = app.settings.braille_page;
  for (const auto& c : texts) {
    // Typed as the transcriber typed it, text that is no number included: the build judges it.
    (f.*c.box).set_text("3x");
    EXPECT_EQ(page.*c.field, "3x") << (f.*c.box).name();
  }
  const struct {
    ui::CheckBox SettingsDialog::*box;
    bool BraillePageFields::*field;
  } ticks[] = {
      {&SettingsDialog::braille_page_numbering_check, &BraillePageFields::Braille_Page_Numbering},
      {&SettingsDialog::print_page_numbering_check, &BraillePageFields::Print_Page_Numbering},
      {&SettingsDialog::offset_text_check, &BraillePageFields::Offset_Text},
  };
  for (const auto& c : ticks) {
    // Going 0, 1, 0 covers both switching on and switching off, whatever state the box started in.
    for (int value : {0, 1, 0}) {
      (f.*c.box).set_value(value);
      EXPECT_EQ(page.*c.field, value == 1) << (f.*c.box).name() << " " << value;
    }
  }
}

TEST_F(BraillePageBinding, CancelPutsTheSettingsBackWithTheBoxes) {
  // A copy, because the boxes write into the live settings while they are edited.
  const BraillePageFields before = app.settings.braille_page;
  app.main_frame.find_menu("Embosser_Set")->click();
  f.line_width_box.set_text("30");
  f.start_page_number_box.set_text("4");
  // Flipped and not set to a fixed value, so it differs from the start whatever the default is.
  f.braille_page_numbering_check.set_value(f.braille_page_numbering_check.value() == 1 ? 0 : 1);
  // Proves that the edit reached the settings before the Cancel; without it the checks below would
  // also pass if the box had written nothing.
  ASSERT_EQ(app.settings.braille_page.Line_Width, "30");
  f.embosser_tab_cancel.click();
  EXPECT_FALSE(f.visible());
  const BraillePageFields& after = app.settings.braille_page;
  EXPECT_EQ(after.Line_Width, before.Line_Width);
  EXPECT_EQ(after.Start_Page_Number, before.Start_Page_Number);
  EXPECT_EQ(after.Braille_Page_Numbering, before.Braille_Page_Numbering);
  EXPECT_EQ(f.line_width_box.text(), before.Line_Width);
  EXPECT_EQ(f.braille_page_numbering_check.value() == 1, before.Braille_Page_Numbering);
}

TEST_F(BraillePageBinding, TheDialogShowsTheSettingsWhenItOpens) {
  // Set before the dialog opens, because opening copies the settings into the boxes. The tick is
  // inverted so that a box left at its old state fails.
  BraillePageFields& page = app.settings.braille_page;
  page.Line_Width = "36";
  page.Measures_Per_Section = "5";
  page.Print_Page_Numbering = !page.Print_Page_Numbering;
  app.main_frame.find_menu("Embosser_Set")->click();
  EXPECT_EQ(f.line_width_box.text(), "36");
  EXPECT_EQ(f.bars_per_section_box.text(), "5");
  EXPECT_EQ(f.print_page_numbering_check.value() == 1, page.Print_Page_Numbering);
  // What it shows on opening is also what Cancel goes back to.
  f.line_width_box.set_text("44");
  f.embosser_tab_cancel.click();
  // Cancel returns to the 36 found on opening, not to the default that held before this test
  // changed it.
  EXPECT_EQ(page.Line_Width, "36");
}

TEST_F(BraillePageBinding, TheBrailleTabsOkCorrectsTheSettingsWithTheBoxes) {
  app.main_frame.find_menu("BrailleSet")->click();
  // Both texts are already in the settings before the OK, so correcting only the boxes would leave
  // them wrong there. Zero measures per section becomes 8, and an empty indent becomes 0.
  f.bars_per_section_box.set_text("0");
  f.music_indent_box.set_text("");
  f.braille_tab_ok.click();
  EXPECT_EQ(app.settings.braille_page.Measures_Per_Section, "8");
  EXPECT_EQ(app.settings.braille_page.Music_Indent, "0");
}

}  // namespace
}  // namespace vellora::test
