// The repeat search on scores translated bar by bar: the bar after a replaced stretch is translated
// again and its first note gets an octave mark.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/layout/repeat_search.h"
#include "braille/music/music_fixture.h"

namespace vellora::test {
namespace {

using Bars = std::vector<std::string>;

class TranslatedRepeats : public MusicTest {
 protected:
  Bars search(const std::string& score_text) {
    // The search works on the braille of the bars, so the score must be translated first; the bars
    // returned are those left after the search on stave 0.
    score(score_text);
    translate();
    Braille_Find_Repeats(app.braille_layout_context(), 0);
    return bars();
  }
};

TEST_F(TranslatedRepeats, TheBarAfterARepeatOpensWithAnOctaveMark) {
  const std::string music =
      "\nmusic 0\n| C4/4 D4/4 E4/4 F4/4 | C4/4 D4/4 E4/4 F4/4 | C4/4 D4/4 E4/4 F4/4 | G4/1 |";
  // Bar 2 stays written out because its braille lacks the octave mark that opens bar 1; bar 3
  // equals bar 2 exactly and becomes the sign.
  EXPECT_EQ(search("bars 4\nformat section" + music), (Bars{"\"?:$] ", "?:$] ", "7 ", "\"( "}));
}

TEST_F(TranslatedRepeats, FourRepeatsBecomeOneCountedSignInSections) {
  const std::string music =
      "\nmusic 0\n| G4/1 | C4/2 D4/2 | C4/2 D4/2 | C4/2 D4/2 | C4/2 D4/2 | C4/2 D4/2 | E4/1 | F4/1 |";
  // Bars 2 to 6 are alike: the first stays, the next holds the sign with the count 4 (#D), and the
  // other three keep a blank, so there is still one entry per bar.
  EXPECT_EQ(search("bars 8\nformat section" + music),
            (Bars{"\"( ", "NO ", "7#D ", " ", " ", " ", "\"& ", "= "}));
  EXPECT_EQ(search("bars 8\nformat bar" + music),
            (Bars{"\"( ", "NO ", "7 ", "7 ", "7 ", "7 ", "\"& ", "= "}));
}

TEST_F(TranslatedRepeats, AGroupRepeatedLaterBecomesAReferenceAndTheBarAfterItOpensWithAnOctaveMark) {
  app.settings.Complex_Repeats = true;
  // Numbering from 3 makes bars 1 and 2 read as 3-4 in the reference that replaces bars 4 and 5.
  app.settings_dialog.start_bar_number_box.set_text("3");
  const Bars bars = search(
      "bars 8\nformat section\nmusic 0\n"
      "| C4/4 D4/4 E4/4 F4/4 | G4/2 A4/2 | B4/1 | C4/4 D4/4 E4/4 F4/4 | G4/2 A4/2 | D4/1 | E4/1 | F4/1 |");
  EXPECT_EQ(bars, (Bars{"\"?:$] ", "RS ", ") ", "\x1bR#3-4\x1br ", " ", "\"Z ", "& ", "= "}));
}

}  // namespace
}  // namespace vellora::test
