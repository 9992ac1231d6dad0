// A braille style file read into the settings model alone: what each line sets, what a style asks
// besides, and a file that cannot be read changing nothing.

#include "config/style_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/style_file_text.h"
#include "support/temp_folder.h"
#include "support/test_model.h"

namespace vellora::test {
namespace {

// Runs read_style_file on a bare settings model and a temporary program folder. Each test prepares
// the folder and the settings, calls read with a style name, then checks three results: the
// settings, the showings recorded in order, and the dialog messages. The recorded showings and the
// messages pile up from one read to the next, so a test that reads in a loop clears what it counts
// before each pass.
class StyleFileTest : public ::testing::Test {
 protected:
  StyleFileTest() {
    model.settings.Program_Folder = folder.path;
    // Starts at 1 because the complete style text sets 0: a read that takes effect is visible, and
    // so is a failed one that should have kept the 1.
    model.settings.Braille_Format = 1;
  }

  // Reads the style with every showing recorded in `shown`.
  bool read(const std::string& style) {
    model.settings.Style_Name = style;
    // The callbacks are matched by position. The field callback gets only a pointer to member and
    // looks the value up in the settings when called, so "field 4" appears only if Music_Indent
    // already holds "4" by then: a showing made before its setting would record the old text.
    StyleShowing showing{[this] { shown.push_back("format"); },
                         [this](const BrailleFlagKey& flag) { shown.push_back(flag.key); },
                         [this](const std::string BraillePageFields::*field) {
                           shown.push_back("field " + model.settings.braille_page.*field);
                         },
                         [this] { shown.push_back("offset"); },
                         [this](bool offered) { shown.push_back(offered ? "offered" : "not offered"); }};
    return read_style_file(StyleFileContext{model.settings, model.dialogs, showing});
  }

  TestModel model;
  TempFolder folder;
  std::vector<std::string> shown;
};

TEST_F(StyleFileTest, EveryLineSetsItsSettingAndIsShownAsItIsSet) {
  write_bytes(folder.path / "User.sty", style_file_text());
  ASSERT_TRUE(read("User.sty"));
  const Settings& s = model.settings;
  EXPECT_EQ(s.Braille_Format, 0);
  EXPECT_TRUE(s.Line_Between_Parallels && s.Show_Clef_Signs && s.Show_Measure_Number &&
              s.Measure_On_Free_Line);
  EXPECT_TRUE(s.Show_Lyrics && s.Print_Page_System_Marking);
  EXPECT_FALSE(s.Grade_II_Braille || s.Show_Hand_Signs || s.Show_Staff_Name || s.Show_Tempo ||
               s.Show_Tracker_Dots || s.Show_Capital_Signs || s.Show_Repeats || s.Octave_Sign_Every_Measure);
  EXPECT_EQ(s.braille_page.Music_Indent, "4");
  EXPECT_EQ(s.braille_page.Lyric_Indent, "2");
  EXPECT_EQ(s.braille_page.Lyric_Runover_Indent, "6");
  EXPECT_EQ(s.braille_page.Measures_Per_Section, "12");
  EXPECT_FALSE(s.braille_page.Offset_Text);
  EXPECT_FALSE(s.Single_Line_Style);
  // The whole sequence is compared, so a showing that is missing, repeated or out of order fails
  // here even when all the settings are right.
  EXPECT_EQ(shown, (std::vector<std::string>{"offered",
                                             "format",
                                             "Line Between Parallels",
                                             "Grade II Braille",
                                             "field 4",
                                             "field 2",
                                             "field 6",
                                             "field 12",
                                             "Show Clef Signs",
                                             "Show Hand Signs",
                                             "Show Staff Name",
                                             "Show Tempo",
                                             "Show Measure Number",
                                             "Measure On Free Line",
                                             "Show Tracker Dots",
                                             "Show Lyrics",
                                             "Show Capital Signs",
                                             "Show Repeats",
                                             "Octave Sign at Start of Measure (Bar-Over-Bar)",
                                             "Print Page/System Marking",
                                             "offset"}));
  EXPECT_TRUE(model.dialogs.messages().empty());
}

TEST_F(StyleFileTest, WhatEachStyleAsksBesidesItsOptions) {
  const struct {
    const char* file;
    bool single_line;
    const char* last_shown;
  } cases[] = {
      {"Keyboard.sty", false, "offset"},    {"Instrumental.sty", false, "offset"},
      {"Lyrics.sty", false, "not offered"}, {"Single Line.sty", true, "not offered"},
      {"User.sty", false, "offset"},
  };
  for (const auto& c : cases) {
    // Every case gets the same text, so the differences expected below can come only from the file
    // name.
    write_bytes(folder.path / c.file, style_file_text());
    // Starts from the opposite of the expected value, so the read has to write the flag in both
    // directions: Keyboard.sty must turn true into false, Single Line.sty false into true.
    model.settings.Single_Line_Style = !c.single_line;
    shown.clear();
    // Must stop the test on failure: a failed read shows nothing, and back() on an empty vector is
    // undefined.
    ASSERT_TRUE(read(c.file)) << c.file;
    EXPECT_EQ(model.settings.Single_Line_Style, c.single_line) << c.file;
    EXPECT_EQ(shown.back(), c.last_shown) << c.file;
  }
}

TEST_F(StyleFileTest, NoStyleCurrentOnlyClearsTheSingleLineAndOffersMeasuresPerSection) {
  model.settings.Single_Line_Style = true;
  // A copy taken before the read, to compare with the settings afterwards.
  const Settings before = [&] {
    Settings s = model.settings;
    s.Single_Line_Style = false;
    return s;
  }();
  // No style file is written in this test, and the read still has to succeed.
  ASSERT_TRUE(read(""));
  EXPECT_FALSE(model.settings.Single_Line_Style);
  EXPECT_EQ(model.settings.braille_page, before.braille_page);
  EXPECT_EQ(model.settings.Braille_Format, before.Braille_Format);
  EXPECT_EQ(shown, std::vector<std::string>{"offered"});
}

TEST_F(StyleFileTest, AMissingOrShortFileChangesNothingAndSaysSo) {
  const std::string whole = style_file_text();
  // Cuts the text just before its last "Text Offset", leaving every earlier line intact.
  const std::string short_file = whole.substr(0, whole.rfind("Text Offset"));
  // The missing file has to come first, because the short one written in the second pass stays in
  // the folder.
  for (const bool missing : {true, false}) {
    if (!missing) write_bytes(folder.path / "User.sty", short_file);
    model.dialogs.forget();
    shown.clear();
    const BraillePageFields page = model.settings.braille_page;
    EXPECT_FALSE(read("User.sty")) << missing;
    EXPECT_EQ(model.settings.braille_page, page) << missing;
    // The short file still holds its format line, so keeping the constructor's 1 shows that lines
    // read before the gap are not applied either.
    EXPECT_EQ(model.settings.Braille_Format, 1) << missing;
    EXPECT_TRUE(shown.empty()) << missing;
    ASSERT_EQ(model.dialogs.messages().size(), 1u) << missing;
    EXPECT_EQ(model.dialogs.messages()[0],
              "Style File User.sty is missing or incomplete. The style in use is kept.");
  }
}

TEST_F(StyleFileTest, AValueOutOfItsRangeTakesTheDefaultAfterAWarning) {
  write_bytes(folder.path / "User.sty", style_file_text("0"));
  // A bad value is no failure: the read still returns true, unlike with a short file.
  ASSERT_TRUE(read("User.sty"));
  EXPECT_EQ(model.settings.braille_page.Measures_Per_Section, "8");
  EXPECT_EQ(model.dialogs.messages().size(), 1u);
}

}  // namespace
}  // namespace vellora::test
