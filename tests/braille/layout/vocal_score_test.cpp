// The lyric phrases of a vocal score as the Translate command makes them for the braille document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "braille/music/music_fixture.h"

namespace vellora::test {
namespace {

class VocalScore : public MusicTest {
 protected:
  VocalScore() {
    app.Build_Braille_Page_Lyrics = [this] { Build_Braille_Page_Lyrics(app.braille_layout_context()); };
  }

  std::vector<std::string> phrases(const std::string& score_text) {
    score(score_text);
    app.main_frame.Translate_Click();
    return app.braille_layout.lyrics.Lyric_Stave_Line;
  }
};

// A melody with a rest after "dear": the phrase that ends there takes the rest in.
const std::string kBirthday =
    "bars 4\nset Show_Lyrics\nset Show_Capital_Signs\n"
    "lyrics 0 1 Hap- py birth- day\n"
    "lyrics 0 2 to you,\\\n"
    "lyrics 0 3 Hap- py birth- day\n"
    "lyrics 0 4 dear\\ friend.\n"
    "music 0\n"
    "| C4/8 C4/8 D4/4 C4/4 F4/4 | E4/2 r/2 | C4/8 C4/8 D4/4 C4/4 G4/4 | F4/4 r/4 G4/2 |";

TEST_F(VocalScore, PhrasesOfAVocalScore) {
  const std::vector<std::string> expected = {
      ",HAPPY BIRTHDAY TO YOU1{ 1, 1, 2, 0},HAPPY BIRTHDAY DEAR{ 3, 1, 4, 2}FRIEND4{ 4, 3, 4, 0}"};
  EXPECT_EQ(phrases("format bar\n" + kBirthday), expected);
  EXPECT_TRUE(t.dialogs.asked().empty());
}

TEST_F(VocalScore, SectionBySectionEachPhraseStandsAboveItsMusic) {
  // The section layout takes every record as it lays the phrase's music.
  EXPECT_EQ(phrases("format section\n" + kBirthday), std::vector<std::string>{""});
  // Measure 4 is divided where "dear" ends its phrase (after the rest): the first part ends with
  // the music hyphen, the rest begins the next phrase's line with an octave mark.
  EXPECT_EQ(app.braille_window.braille_box.text(),
            "                  #D4\r\n"
            ",HAPPY BIRTHDAY TO YOU1\r\n  \"DD:?] PU\r\n"
            ",HAPPY BIRTHDAY DEAR\r\n  \"DD:?\\ ]V\"\r\n"
            "FRIEND4\r\n  \"R\r\n\r\n");
}

// A bar whose cells fill it in two ways, cut by a phrase end: each piece carries the value signs
// the whole bar takes at its cells, wherever the cut falls.
TEST_F(VocalScore, ABarCutByAPhraseKeepsTheValueSignsOfTheWholeBar) {
  struct Case {
    const char* lyrics;
    const char* music;
    const char* braille;
  };
  const Case cases[] = {
      // The sign before the half note stands in the piece that opens the next phrase.
      {"ah oh\\ eh la", "| C5/8. B4/32 A4/32 G4/2 | C5/2. |",
       "                  #C4\r\n"
       "ah oh\r\n  .D'T\"\r\n"
       "eh la\r\n  \"S^<1R .N'\r\n\r\n"},
      // In the piece that ends the phrase.
      {"ah oh eh\\ la", "| G4/2 C5/8. B4/32 A4/32 | C5/2. |",
       "                  #C4\r\n"
       "ah oh eh\r\n  \"R.D',<1T\"\r\n"
       "la\r\n  \"S N'\r\n\r\n"},
  };
  for (const Case& c : cases) {
    phrases(std::string("bars 2\nformat section\ntime 3/4\nset Show_Lyrics\nlyrics 0 1 ") + c.lyrics +
            "\nmusic 0\n" + c.music);
    EXPECT_EQ(app.braille_window.braille_box.text(), c.braille) << c.music;
  }
}

TEST_F(VocalScore, TwoVoicesWithTheirOwnPhrases) {
  const std::vector<std::string> lines = phrases(
      "staves 2\nbars 2\nformat bar\nset Show_Lyrics\n"
      "lyrics 0 1 Glo- ri- a\\ in\n"
      "lyrics 0 2 ex- cel- sis\n"
      "lyrics 1 1 Glo- ria\n"
      "music 0\n| C5/4 D5/4 E5/2 | F5/4 E5/4 D5/2 |\n"
      "music 1\n| C4/2 G3/2 | F3/1 |");
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Gloria{ 1, 1, 1, 6}in excelsis{ 1, 7, 2, 0}", "Gloria{ 1, 1, 2, 0}"}));
}

}  // namespace
}  // namespace vellora::test
