// The braille page fields of the settings dialog and the braille page settings they edit.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "windows/settings/settings_fixture.h"

namespace vellora::test {
namespace {

using BraillePageBinding = SettingsTest;

TEST_F(BraillePageBinding, EachBoxWritesItsSettingAsItChanges) {
  const struct {
    ui::TextBox SettingsDialog::*box;
    std::string BraillePageFields::*field;
  } texts[] = {
      {&SettingsDialog::Text8, &BraillePageFields::Line_Width},
      {&SettingsDialog::Text7, &BraillePageFields::Page_Length},
      {&SettingsDialog::Text10, &BraillePageFields::Music_Indent},
      {&SettingsDialog::Text11, &BraillePageFields::Lyric_Indent},
      {&SettingsDialog::Text12, &BraillePageFields::Lyric_Runover_Indent},
      {&SettingsDialog::Text13, &BraillePageFields::Measures_Per_Section},
      {&SettingsDialog::Text20, &BraillePageFields::Start_Page_Number},
      {&SettingsDialog::Text21, &BraillePageFields::First_Page_To_Number},
      {&SettingsDialog::Text22, &BraillePageFields::Print_Start_Page},
  };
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
      {&SettingsDialog::Check16, &BraillePageFields::Braille_Page_Numbering},
      {&SettingsDialog::Check18, &BraillePageFields::Print_Page_Numbering},
      {&SettingsDialog::Check19, &BraillePageFields::Offset_Text},
  };
  for (const auto& c : ticks) {
    for (int value : {0, 1, 0}) {
      (f.*c.box).set_value(value);
      EXPECT_EQ(page.*c.field, value == 1) << (f.*c.box).name() << " " << value;
    }
  }
}

TEST_F(BraillePageBinding, CancelPutsTheSettingsBackWithTheBoxes) {
  const BraillePageFields before = app.settings.braille_page;
  app.MDIForm1.find_menu("Embosser_Set")->click();
  f.Text8.set_text("30");
  f.Text20.set_text("4");
  f.Check16.set_value(f.Check16.value() == 1 ? 0 : 1);
  ASSERT_EQ(app.settings.braille_page.Line_Width, "30");
  f.Command4.click();
  EXPECT_FALSE(f.visible());
  const BraillePageFields& after = app.settings.braille_page;
  EXPECT_EQ(after.Line_Width, before.Line_Width);
  EXPECT_EQ(after.Start_Page_Number, before.Start_Page_Number);
  EXPECT_EQ(after.Braille_Page_Numbering, before.Braille_Page_Numbering);
  EXPECT_EQ(f.Text8.text(), before.Line_Width);
  EXPECT_EQ(f.Check16.value() == 1, before.Braille_Page_Numbering);
}

TEST_F(BraillePageBinding, TheDialogShowsTheSettingsWhenItOpens) {
  BraillePageFields& page = app.settings.braille_page;
  page.Line_Width = "36";
  page.Measures_Per_Section = "5";
  page.Print_Page_Numbering = !page.Print_Page_Numbering;
  app.MDIForm1.find_menu("Embosser_Set")->click();
  EXPECT_EQ(f.Text8.text(), "36");
  EXPECT_EQ(f.Text13.text(), "5");
  EXPECT_EQ(f.Check18.value() == 1, page.Print_Page_Numbering);
  // What it shows on opening is also what Cancel goes back to.
  f.Text8.set_text("44");
  f.Command4.click();
  EXPECT_EQ(page.Line_Width, "36");
}

TEST_F(BraillePageBinding, TheBrailleTabsOkCorrectsTheSettingsWithTheBoxes) {
  app.MDIForm1.find_menu("BrailleSet")->click();
  f.Text13.set_text("0");
  f.Text10.set_text("");
  f.Command9.click();
  EXPECT_EQ(app.settings.braille_page.Measures_Per_Section, "8");
  EXPECT_EQ(app.settings.braille_page.Music_Indent, "0");
}

}  // namespace
}  // namespace vellora::test
