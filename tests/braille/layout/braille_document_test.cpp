// The braille document: the layout writes it from the settings, and the braille window only shows
// what the layout wrote.

#include "braille/layout/braille_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

using test::LayoutFixture;
using test::readable;

TEST(BrailleDocument, TheBuildWritesTheDocumentThenItsPagesAndAsksTheWindowToShowEach) {
  LayoutFixture f(1, 4);
  f.settings().Braille_Format = 0;
  f.settings().Page_Length = 2;
  f.set_bars(0, {"AB", "CD", "EF", "GH"});
  std::vector<std::string> shown;
  const BrailleDocument& document = f.app().braille_document;
  f.app().braille_layout_ports.Show_Braille_Document = [&] {
    shown.push_back(readable(document.text().text));
  };
  f.build();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], readable(document.text().text));
  // The pages are made between the two: the first page ends with its mark.
  EXPECT_EQ(shown[0].find('|'), std::string::npos) << shown[0];
  EXPECT_NE(shown[1].find('|'), std::string::npos) << shown[1];
  // Showing is the window's: the layout wrote nothing into it.
  EXPECT_EQ(f.app().braille_window.braille_box.text(), "");
}

TEST(BrailleDocument, TheWindowShowsTheDocumentTheLayoutWrote) {
  LayoutFixture f(1, 4);
  f.settings().Page_Length = 2;
  f.set_bars(0, {"AB", "CD", "EF", "GH"});
  f.build();
  EXPECT_FALSE(f.app().braille_document.text().text.empty());
  EXPECT_EQ(f.app().braille_window.braille_box.content(), f.app().braille_document.text());
}

// The page fields are read from the settings: a value the dialog's boxes do not show is the one
// the build lays out with.
TEST(BrailleDocument, ThePageFieldsComeFromTheSettingsNotTheDialog) {
  LayoutFixture f(1, 4);
  f.apply_settings();
  BraillePageFields& page = f.app().settings.braille_page;
  page.Line_Width = "31";
  page.Page_Length = "19";
  page.Braille_Page_Numbering = false;
  const LayoutSettings s = read_layout_settings(f.app().braille_layout_context());
  EXPECT_EQ(s.Line_Width, 31);
  EXPECT_EQ(s.Page_Length, 19);
  EXPECT_FALSE(s.Braille_Page_Numbering);
  EXPECT_EQ(f.app().settings_dialog.line_width_box.text(), "40");
}

}  // namespace
}  // namespace vellora
