// Hairpins, dynamics and word expressions, multi-measure rests, music symbols, ornaments and
// rehearsal marks.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "braille/music/bar_translation.h"
#include "braille/music/music_model_fixture.h"
#include "score/bar_ordering.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

class MarkTranslationTest : public MusicModelTest {
 protected:
  // The first expression event of bar 1.
  ScoreEvent& first_expression() {
    for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot)
      if (model.score.event(0, 0, 1, slot).kind_code() == EventKind::Expression)
        return model.score.event(0, 0, 1, slot);
    throw std::logic_error("no expression in bar 1");
  }
};

TEST_F(MarkTranslationTest, HairpinEndsAreLeftOutBeforeADynamic) {
  struct Case {
    const char* music;
    std::vector<std::string> bars;
  };
  const Case cases[] = {
      {"| cresc{ C4/4 D4/4 }cresc E4/4 F4/4 |", {expression(">C") + "\"?:" + expression(">3") + "\"$] "}},
      {"| cresc{ C4/4 D4/4 }cresc !ff E4/4 F4/4 |",
       {expression(">C") + "\"?:" + expression(">ff") + "\"$] "}},
      {"| dim{ C4/4 D4/4 }dim cresc{ E4/4 F4/4 }cresc |",
       {expression(">D") + "\"?:" + expression(">C") + "\"$]" + expression(">3") + " "}},
      // The dynamic test finds the text anywhere in the word list.
      {"| cresc{ C4/4 D4/4 }cresc !fs E4/4 |", {expression(">C") + "\"?:" + expression(">fs") + "\"$ "}},
      // An end marker that ends its bar looks at the next bar.
      {"| cresc{ C4/2 D4/2 }cresc | !ff E4/1 |", {expression(">C") + "\"NO ", expression(">ff") + "\"& "}},
      {"| cresc{ C4/2 D4/2 }cresc | E4/1 |", {expression(">C") + "\"NO" + expression(">3") + " ", "\"& "}},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    const std::vector<std::string> bars = translate();
    for (size_t i = 0; i < c.bars.size(); ++i) EXPECT_EQ(bars[i], c.bars[i]) << c.music << " bar " << i + 1;
  }
}

TEST_F(MarkTranslationTest, AHairpinEndingAPageLooksPastTheNextPagesSignatures) {
  score("bars 2\npages 2\nmusic 0\n| r/1 | cresc{ C4/2 D4/2 }cresc | !ff E4/1 |");
  EXPECT_EQ(translate()[1], expression(">C") + "\"NO ");
  // In the score's last bar there is nothing after the end: its sign is written.
  score("bars 1\nmusic 0\n| cresc{ C4/2 D4/2 }cresc |");
  EXPECT_EQ(translate()[0], expression(">C") + "\"NO" + expression(">3") + " ");
}

TEST_F(MarkTranslationTest, HairpinMarkersOutsideTheBeats) {
  score("music 0\n| C4/4 D4/4 | E4/4 |");
  add_event(model.score, 0, 0, 2,
            ScoreEvent{.Kind = EventKind::Crescendo, .Beat = 0, .Value = HairpinFirstPoint});
  add_event(model.score, 0, 0, 2,
            ScoreEvent{.Kind = EventKind::Crescendo, .Beat = 5, .Value = HairpinSecondPoint});
  model.reg.Current_Page = 0;
  Notation_ReOrder(model.model_context(), 0, 2);
  // A start before the first beat and an end after the last write nothing and ask no octave mark.
  EXPECT_EQ(translate()[1], "$ ");
}

TEST_F(MarkTranslationTest, AHalfNoteTimeCountsItsBeatsInCrotchets) {
  score("time C|\nmusic 0\n| C4/4 cresc{ D4/4 E4/4 }cresc F4/4 |");
  EXPECT_EQ(translate()[0], "\"?" + expression(">C") + "\":$" + expression(">3") + "\"] ");
}

TEST_F(MarkTranslationTest, WordExpressionsAndDynamics) {
  struct Case {
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      {"| !mf C4/4", expression(">mf") + "\"? "},
      {"| !poco_rit. C4/4", expression(">poco>rit'") + "\"? "},
      {"| !(p) C4/4", expression(",'>p,'") + "\"? "},
      {"| !(cresc) C4/4", expression(",'>cresc,'") + "\"? "},
      {"| !(molto_cresc) C4/4", expression(">7molto>cresc7") + "\"? "},
      {"| !1st_time C4/4", expression(">#Ast>time") + "\"? "},
      {"| !2ND C4/4", expression(">#BND") + "\"? "},
      // Three words: dot 5 and a blank close the music before them; they end with ">" and a blank.
      {"| C4/4 !poco_a_poco D4/4", "\"?\" " + expression(">poco a poco> ") + "\": "},
      {"| !poco_a_poco C4/4", expression(">poco a poco> ") + "\"? "},
      // Blanks only are a word expression; "tr " is not the trill.
      {"| !___ C4/4", expression(">") + "\"? "},
      {"| !tr_ C4/4", expression(">tr") + "\"? "},
      // A word beginning like an ornament sign keeps the dot 3 it owes for what follows it.
      {"| C4/4 !tempo r/4", "\"?" + expression(">tempo") + "'V "},
      {"| C4/4 cresc{ !rubato r/4", "\"?" + expression(">C") + "'" + expression(">rubato") + "'V "},
      // A word expression separates a rest after it by dot 3.
      {"| C4/4 !dolce r/4", "\"?" + expression(">dolce") + "'V "},
      {"| C4/4 !rit. r/4", "\"?" + expression(">rit'") + "V "},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

TEST_F(MarkTranslationTest, MultiMeasureRests) {
  const std::pair<const char*, const char*> cases[] = {
      {"| !@3", "#CM "}, {"| !@", "#JM "}, {"| !@12", "#ABM "}, {"| !@x", "#JM "}};
  for (const auto& [music, bar] : cases) {
    score(std::string("music 0\n") + music);
    EXPECT_EQ(translate()[0], bar) << music;
  }
}

TEST_F(MarkTranslationTest, SymbolsAndOrnaments) {
  struct Case {
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      {"| !tr C4/4", "6\"? "},
      {"| !#tr C4/4", "%6\"? "},
      {"| !~ C4/4", "\"6\"? "},
      {"| !#~/~ C4/4", "%;6L\"? "},
      {"| !b~~ C4/4", "<;6\"? "},
      {"| !=~/ C4/4", "*\"6L\"? "},
      // A tremolo follows its note.
      {"| !/// C4/4", "\"?^1 "},
      {"| !3 C4/4", "L\"? "},
      {"| C4/4 !, D4/4", "\"?" + expression(">1") + ": "},
      {"| C4/4 !\" D4/4", "\"?" + expression(",/") + ": "},
      {"| !|p C4/4", "<C\"? "},
      {"| !|& C4/4", ">K\"? "},
      {"| !|&& C4/4", "\">K\"? "},
      {"| !|= C4/4", "*C\"? "},
      {"| !|< C4/4", expression("<'") + "\"? "},
      {"| !|> C4/4", expression("<B") + "\"? "},
      {"| C4/4 !|u D4/4", "\"?" + expression(" + ") + "\": "},
      {"| C4/4 !|v D4/4", "\"?" + expression(" +L ") + "\": "},
      {"| !|q C4/4", "\"? "},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

TEST_F(MarkTranslationTest, PlainFontTurn) {
  score("music 0\n| C4/2 !|, |");
  first_expression().Flags |= EventFlags::PlainFont;
  EXPECT_EQ(translate()[0], "\"N4L ");
  score("music 0\n| !|, C4/2 |");
  first_expression().Flags |= EventFlags::PlainFont;
  EXPECT_EQ(translate()[0], ",4L\"N ");
}

TEST_F(MarkTranslationTest, RehearsalMarks) {
  score("music 0\n| reh:A C4/4 | reh:12 D4/4 |");
  const std::vector<std::string> bars = translate();
  EXPECT_EQ(bars[0], mark('M') + "7;A7" + mark('m') + "\"? ");
  EXPECT_EQ(bars[1], mark('M') + "7#AB7" + mark('m') + ": ");
  // A bar translated again leaves its rehearsal mark out.
  model.braille_music.Retranslating = true;
  Build_Braille_Bar(model.braille_music_context(), 0, 0, 1);
  EXPECT_EQ(model.score.Braille_Bars(0, 0, 1), "\"? ");
}

}  // namespace
}  // namespace vellora::test
