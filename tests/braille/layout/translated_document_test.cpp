// Scores translated by the Translate command and laid out bar over bar: the layout with the real
// bar translation, which translates a bar again when it opens a braille line.

#include <gtest/gtest.h>

#include <string>

#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "support/braille_layout_fixture.h"

namespace vellora::test {
namespace {

class TranslatedDocument : public MusicTest {
 protected:
  TranslatedDocument() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  std::string document(const std::string& score_text) {
    score(score_text);
    app.main_frame.Translate_Click();
    return readable(app.braille_window.braille_box.text());
  }
};

// A bar that opens a braille line gets an octave mark on its first note, and a short slur that
// comes into it from the bar before keeps its signs there.
TEST_F(TranslatedDocument, ABarOpeningALineKeepsTheSlurComingIntoIt) {
  const std::string music = "music 0\n| C4/4 D4/4 E4/4 (F4/4 | G4/4 A4/4) B4/4 C5/4 |";
  EXPECT_EQ(document("dialog Text8 40\n" + music), "                  #D4\n  \"?:$]C \\C[W?\n");
  EXPECT_EQ(document("dialog Text8 12\n" + music), "    #D4\n  \"?:$]C\n  \"\\C[W?\n");
}

TEST_F(TranslatedDocument, ThreeStavesWithClefAndHandSignsOnNumberedPages) {
  const std::string text =
      "staves 3\nbars 4\ntime 2/4\nclef 1 alto\nclef 2 bass\nstyle Instrumental.sty\n"
      "set Show_Clef_Signs\nset Show_Hand_Signs\nset Show_Measure_Number\nset Line_Between_Parallels\n"
      "dialog Text8 20\ndialog Text7 5\n"
      "music 0\n| C5/8 D5/8 E5/8 F5/8 | G5/4 G5/4 | A5/8 B5/8 C6/4 | C6/2 |\n"
      "music 1\n| C4/4 E4/4 | G4/2 | F4/4 A4/4 | C5/2 |\n"
      "music 2\n| C3/2 | B2/2 | A2/2 | C3/2 |";
  const std::string fill(20, ' ');
  EXPECT_EQ(document(text),
            "        #B4\n"
            "A >/L.>.DEFG \\\\ IJ?\n"
            "  >+L.>\"?$   R  ][\n"
            "  >#L_>_N    T  S\n" +
                fill +
                "|\n"
                "                  #B\n"
                "D >/L.>;N\n"
                "  >+L.>.N\n"
                "  >#L_>_N\n" +
                fill + "|\n");
  EXPECT_EQ(app.braille_layout.Braille_Line_Measure,
            (std::vector<int32_t>{0, 0, 1, 1, 1, 1, 1, 4, 4, 4, 4, 4, 5}));
}

}  // namespace
}  // namespace vellora::test
