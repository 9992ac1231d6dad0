// A new braille line starts with its first note's octave mark: the bar before it is taken from the
// translation of the score when translating it again would make the same braille, and translated
// again otherwise. Over random scores, narrow lines and one or two staves, the document is the one
// made when the bar before every new line is translated again.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "braille/layout/document_build.h"
#include "braille/music/bar_translation.h"
#include "braille/music/music_fixture.h"

namespace vellora::test {
namespace {

// Whole bars of 4/4: crotchets, minims, quavers, dotted crotchets; ties to the same pitch, slurs
// that cross bar lines, accidentals and octaves far apart, so that lines start in every state.
std::string random_music(std::mt19937& random, int bars) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string letters = "CDEFGAB";
  const std::string accidentals[] = {"", "", "", "#", "b", "n"};
  const std::vector<std::vector<std::string>> rhythms = {
      {"/4", "/4", "/4", "/4"}, {"/2", "/2"}, {"/4.", "/8", "/2"}, {"/8", "/8", "/4", "/2"}, {"/1"}};
  std::vector<std::string> tokens;
  std::string last_pitch = "C4";
  bool last_is_note = false;
  bool slur_open = false;
  for (int bar = 0; bar < bars; ++bar) {
    tokens.emplace_back("|");
    for (const std::string& value : rhythms[static_cast<size_t>(pick(5))]) {
      if (pick(5) == 0) {
        tokens.push_back("r" + value);
        last_is_note = false;
        continue;
      }
      std::string pitch =
          accidentals[pick(6)] + letters[static_cast<size_t>(pick(7))] + std::to_string(2 + pick(5));
      // A tie joins the note before to this one, of the same pitch.
      if (last_is_note && pick(6) == 0) {
        pitch = last_pitch;
        std::string& before = tokens[tokens.size() - (tokens.back() == "|" ? 2 : 1)];
        if (before.back() != ')') before += "~";
      }
      std::string token = pitch + value;
      if (!slur_open && bar + 1 < bars && pick(4) == 0) {
        token = "(" + token;
        slur_open = true;
      } else if (slur_open && pick(3) == 0) {
        token += ")";
        slur_open = false;
      }
      tokens.push_back(token);
      last_pitch = pitch;
      last_is_note = true;
    }
  }
  // A slur still open ends on the last note; one that would begin and end there is none.
  if (slur_open) {
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
      if (*token == "|" || token->front() == 'r') continue;
      if (token->front() == '(')
        token->erase(0, 1);
      else
        *token += ")";
      break;
    }
  }
  std::string music;
  for (const std::string& token : tokens) music += token + " ";
  return music + "|";
}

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
    app.MDIForm1.Translate_Click();
    return app.Form2.Text1.text();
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
