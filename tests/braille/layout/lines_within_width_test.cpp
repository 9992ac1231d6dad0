// Narrow lines and short pages with scores translated for real: a measure longer than the room
// after a wide music indent, measure numbers on free lines on pages of two lines, stave names and
// free-line numbers that leave the music no room, and a document that fills its last page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "emboss/embosser_streams.h"
#include "support/braille_document_checks.h"
#include "support/braille_layout_fixture.h"

namespace vellora::test {
namespace {

class NarrowLines : public MusicTest {
 protected:
  NarrowLines() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  // The braille window's text after Translate, line ends as '\n' and page-end marks as '|'.
  std::string document(const std::string& score_text, const std::vector<std::string>& stave_names = {}) {
    // Each score states the settings it needs; the others are off.
    Settings& s = app.settings;
    s.Show_Staff_Name = s.Show_Measure_Number = s.Measure_On_Free_Line = s.Show_Clef_Signs = false;
    score(score_text);
    app.doc.Stave_Names = stave_names;
    app.main_frame.Translate_Click();
    return readable(app.braille_window.braille_box.text());
  }
};

std::string repeated_bars(const std::string& bar, int count) {
  std::string music;
  for (int i = 0; i < count; ++i) music += "| " + bar + " ";
  return music + "|";
}

// Music indent 28 on a line of 40 leaves 12 cells: a bar of 32 demisemiquavers goes on as many
// continuation lines as it needs, each within the width.
TEST_F(NarrowLines, ABarLongerThanTheRoomGoesOnAsManyContinuationLinesAsItNeeds) {
  const std::string eight = "C5/32 D5/32 E5/32 F5/32 G5/32 A5/32 B5/32 C6/32 ";
  const std::string text = document("bars 2\nformat bar\ndialog Text8 40\ndialog Text10 28\nmusic 0\n| " +
                                    eight + eight + eight + eight + "| C5/1 |");
  const std::string indent(28, ' ');
  const std::string continued = indent + "  .NEFGRIJD";
  EXPECT_EQ(text, "                  #D4\n" + indent + ".NEFGRIJD\"\n" + continued + "\"\n" + continued +
                      "\"\n" + continued + "\n" + indent + ".Y\n");
  EXPECT_TRUE(braille_lines_fit(app.braille_window.braille_box.text(), 40));
}

// Pages of two lines, the first holding its number: a system of a free number line and a music
// line runs over a page end like any other lines.
TEST_F(NarrowLines, FreeLineNumbersOnPagesOfTwoLines) {
  const std::string text = document(
      "bars 4\nformat bar\nset Show_Measure_Number\nset Measure_On_Free_Line\ndialog Text8 20\n"
      "dialog Text7 2\ndialog Check16 1\nmusic 0\n" +
      repeated_bars("C5/4 D5/4 E5/4 F5/4", 4));
  EXPECT_TRUE(t.dialogs.messages().empty());
  EXPECT_EQ(text,
            "        #D4\n"
            "    #A              |\n"
            "                  #B\n"
            "  .?:$] ?:$] ?:$]   |\n"
            "                  #C\n"
            "    #D              |\n"
            "                  #D\n"
            "  .?:$]             |\n");
}

// A document that fills its last page exactly ends there: no page holding only its number, and the
// embosser gets no sheet more.
TEST_F(NarrowLines, ADocumentThatFillsItsLastPageEndsThere) {
  const std::string line = "  .?:$] ?:$] ?:$]";
  const std::string last = line + "   |";
  const std::string expected = "        #D4\n" + line + "\n" + line + "\n" + last + "\n" +
                               "                  #B\n" + line + "\n" + line + "\n" + last + "\n";
  for (const char* format : {"bar", "section"}) {
    EXPECT_EQ(document(std::string("bars 18\nformat ") + format +
                       "\ndialog Text8 20\ndialog Text7 4\ndialog Check16 1\ndialog Text13 18\nmusic 0\n" +
                       repeated_bars("C5/4 D5/4 E5/4 F5/4", 18)),
              expected)
        << format;
    const std::string bytes = port_emboss_bytes(app.braille_window.braille_box.text());
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "   \f\r\n") << format;
  }
}

// Settings that leave no room for what must stand on a line are refused, by the names the
// settings dialog gives them, and the braille window keeps its text; with a cell more of room the
// same score is laid out, every line within the width.
TEST_F(NarrowLines, SettingsThatLeaveNoRoomAreRefusedByName) {
  const std::string eight = "C5/16 D5/16 E5/16 F5/16 G5/16 A5/16 B5/16 C6/16 ";
  const std::string music = "music 0\n| " + eight + eight + repeated_bars("C5/4 D5/4 E5/4 F5/4", 11);
  const struct {
    const char* what;
    std::string settings;
    int refused_indent;
    std::vector<std::string> named;
  } cases[] = {
      {"the music after the indent", "format bar", 17, {"Music Indent", "Line Width"}},
      {"the music, section by section", "format section", 17, {"Music Indent", "Line Width"}},
      // ">Violin' " takes 9 cells; a note with its octave mark and the hyphen follow it.
      {"a stave name, bar over bar",
       "format bar\nset Show_Staff_Name",
       9,
       {"Show Staff Name", "Music Indent", "Line Width"}},
      {"a stave name, section by section",
       "format section\nset Show_Staff_Name",
       9,
       {"Show Staff Name", "Music Indent", "Line Width"}},
      // "#AB" stands 2 cells further in than the music.
      {"numbers on free lines",
       "format bar\nset Show_Measure_Number\nset Measure_On_Free_Line",
       16,
       {"Measure on Free Line", "Music Indent", "Line Width"}},
      {"numbers on free lines, section by section",
       "format section\nset Show_Measure_Number\nset Measure_On_Free_Line",
       16,
       {"Measure on Free Line", "Music Indent", "Line Width"}},
  };
  for (const auto& c : cases) {
    for (int indent : {c.refused_indent, c.refused_indent - 1}) {
      SCOPED_TRACE(std::string(c.what) + ", music indent " + std::to_string(indent));
      t.dialogs.forget();
      app.braille_window.braille_box.set_text("EARLIER TEXT");
      const std::string text = document("bars 12\n" + c.settings + "\ndialog Text8 20\ndialog Text10 " +
                                            std::to_string(indent) + "\n" + music,
                                        {"Violin"});
      const std::vector<std::string> messages = t.dialogs.messages();
      if (indent == c.refused_indent) {
        ASSERT_EQ(messages.size(), 1U);
        for (const std::string& name : c.named) EXPECT_NE(messages[0].find(name), std::string::npos) << name;
        EXPECT_EQ(text, "EARLIER TEXT");
      } else {
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_TRUE(braille_lines_fit(app.braille_window.braille_box.text(), 20)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace vellora::test
