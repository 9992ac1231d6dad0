// A new braille line starts with its first note's octave mark: the bar before it is taken from the
// translation of the score when translating it again would make the same braille, and translated
// again otherwise. Over random scores, narrow lines and one or two staves, the document is the one
// made when the bar before every new line is translated again.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"
#include "braille/music/score_bar_translation.h"
#include "support/random_music.h"

namespace vellora::test {
namespace {

class LineStartBars : public MusicTest {
 protected:
  LineStartBars() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
    // The program's own link, which can be told to forget the bars the translation made.
    app.braille_layout.links.Retranslate_Line_Start = [this](int16_t page, int16_t stave, int16_t bar) {
      if (!reuse_) app.braille_music.Translated_Bars.current = false;
      Retranslate_Line_Start(app.braille_music_context(), page, stave, bar);
    };
  }

  std::string document(const std::string& text) {
    score(text);
    app.main_frame.Translate_Click();
    return app.braille_window.braille_box.text();
  }

  // The same, with the bar before every new line translated again.
  std::string document_translating_again(const std::string& text) {
    reuse_ = false;
    const std::string made = document(text);
    reuse_ = true;
    return made;
  }

 private:
  bool reuse_ = true;
};

TEST_F(LineStartBars, TheDocumentIsTheOneMadeTranslatingTheBarBeforeEveryLineAgain) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    std::mt19937 random(seed);
    const int staves = 1 + static_cast<int>(random() % 2);
    const int bars = 6 + static_cast<int>(random() % 10);
    std::string text = "staves " + std::to_string(staves) + "\nbars " + std::to_string(bars) +
                       "\nformat bar\ndialog Text8 " + std::to_string(16 + random() % 25) + "\n";
    if (random() % 2 == 0) text += "change " + std::to_string(2 + random() % 4) + " key -3\n";
    for (int stave = 0; stave < staves; ++stave)
      text += "music " + std::to_string(stave) + "\n" + random_music(random, bars) + "\n";
    SCOPED_TRACE(text);
    const std::string reused = document(text);
    ASSERT_TRUE(t.dialogs.messages().empty());
    ASSERT_FALSE(reused.empty());
    const std::string again = document_translating_again(text);
    EXPECT_EQ(reused, again);
  }
}

}  // namespace
}  // namespace vellora::test
