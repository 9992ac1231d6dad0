// Ties and slurs: how the preparation pairs and places them, and the signs they give.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "braille/music/bar_translation.h"
#include "braille/music/music_model_fixture.h"
#include "braille/music/slur_preparation.h"
#include "score/bar_ordering.h"

namespace vellora::test {
namespace {

using Kinds = std::vector<std::pair<int, int>>;  // (event kind, span kind) in score order

class SpanTest : public MusicModelTest {
 protected:
  // The span events of a stave, start (25) and end (26), with the span kind written into them.
  Kinds spans(int stave = 0) const {
    Kinds result;
    const ScoreTables& s = model.score;
    for (int page = 0; page <= s.Last_Page; ++page)
      for (int bar = 1; bar <= s.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= s.count(page, stave, bar); ++slot) {
          const ScoreEvent& e = s.event(page, stave, bar, slot);
          if (e.kind_code() == EventKind::TieSlurStart || e.kind_code() == EventKind::TieSlurEnd)
            result.emplace_back(e.kind_code(), e.GlyphChar);
        }
    return result;
  }

  Kinds prepared(const std::string& text) {
    score(text);
    Braille_Prepare_Slurs(model.braille_music_context());
    return spans();
  }
};

constexpr int S = EventKind::TieSlurStart;
constexpr int E = EventKind::TieSlurEnd;

TEST_F(SpanTest, TieOrSlur) {
  struct Case {
    const char* music;
    Kinds kinds;
  };
  const Case cases[] = {
      {"| C4/2~ C4/2", {{S, 4}, {E, 4}}},
      // A staccato on the first note, or a note between, makes it a slur.
      {"| (C4/2:st C4/2)", {{S, 3}, {E, 3}}},
      {"| (C4/4 D4/4 C4/2)", {{S, 3}, {E, 3}}},
      // A written sharp tied on as the sharp in force, and a double sharp likewise.
      {"| #C4/2~ C4/2", {{S, 4}, {E, 4}}},
      {"| xC4/4~ C4/4~ C4/2", {{S, 4}, {E, 4}, {S, 4}, {E, 4}}},
      // Two notes of different pitch are a slur.
      {"| (C4/2 D4/2)", {{S, 3}, {E, 3}}},
  };
  for (const Case& c : cases) EXPECT_EQ(prepared(std::string("music 0\n") + c.music), c.kinds) << c.music;
}

TEST_F(SpanTest, SlurLevels) {
  struct Case {
    const char* music;
    Kinds kinds;
  };
  const Case cases[] = {
      // A lone slur of fewer than five notes is short; of five or more a bracket slur.
      {"| (C4/4 D4/4 E4/4 F4/4)", {{S, 3}, {E, 3}}},
      {"| (C4/8 D4/8 E4/8 F4/8 G4/8) r/4.", {{S, 1}, {E, 1}}},
      // Two short slurs, the second beginning where the first ends.
      {"| (C4/4 D4/4 (E4/4) F4/4 G4/4)", {{S, 1}, {E, 1}, {S, 3}, {E, 3}}},
      // Two long slurs that way: joined.
      {"| (C4/8 D4/8 E4/8 F4/8 (G4/8) A4/8 B4/8 C5/8 | D5/8) r/2..", {{S, 1}, {E, 6}, {S, 6}, {E, 1}}},
      // A short slur inside a long one.
      {"| (C4/8 D4/8 (E4/8 F4/8) G4/8 A4/8 B4/8 C5/8)", {{S, 1}, {S, 3}, {E, 3}, {E, 1}}},
      // A long slur inside a long one is doubled.
      {"| (C4/8 D4/8 (E4/8 F4/8 G4/8 A4/8 B4/8) C5/8 | D5/8) r/2..", {{S, 1}, {S, 2}, {E, 2}, {E, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(prepared(std::string("music 0\n") + c.music), c.kinds) << c.music;
}

TEST_F(SpanTest, SlurSigns) {
  struct Case {
    const char* music;
    std::vector<std::string> bars;
  };
  const Case cases[] = {
      {"| C4/2~ C4/2", {"\"N`CN "}},
      {"| <E4,C4>/2~ <E4,C4>/2", {"\"P+.CP+ "}},
      // A chord tie and then a tie of single notes.
      {"| <E4,C4>/4~ <E4,C4>/4 C4/4~ C4/4", {"\"$+.C$+?`C? "}},
      {"| (C4/4 D4/4 E4/4) r/4", {"\"?C:C$V "}},
      {"| (C4/8 D4/8 E4/8 F4/8 G4/8) r/4.", {";B\"DEFGH~2V' "}},
      // A rest under a short slur takes the slur sign too.
      {"| (C4/4 r/4 E4/4)", {"\"?CVC$ "}},
      // A grace note under a short slur.
      {"| (C4/4 D4/4:grace E4/4 F4/4)", {"\"?C\"5:;C$C] "}},
      // A doubled slur whose last note opens the next bar: its closing sign ends the bar before.
      {"| (C4/8 D4/8 (E4/8 F4/8 G4/8 A4/8 B4/8 C5/8 | D5/8) E5/8) r/4 r/2", {";B\"DEFCCGHIJDC ", "EF~2VU "}},
      {"| (C4/4 D4/4 (E4/4) F4/4 G4/4)", {";B\"?:$~2C]C\\ "}},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    const std::vector<std::string> bars = translate();
    for (size_t i = 0; i < c.bars.size(); ++i) EXPECT_EQ(bars[i], c.bars[i]) << c.music;
  }
}

TEST_F(SpanTest, ContinuationEventsAreTemporary) {
  score(
      "staves 2\nbars 2\npages 2\n"
      "music 0 part 1\n| r/2 (C4/8 D4/8 (E4/8 F4/8 | G4/8 A4/8 B4/8 C5/8 r/2 | D5/8) E5/8) r/4 r/2 |\n"
      "music 0 part 2\n| r/2 (C3/8 D3/8 (E3/8 F3/8 | G3/8 A3/8 B3/8 C4/8 r/2 | D4/8) E4/8) r/4 r/2 |");
  const int32_t last_id = model.score.Last_Event_Id;
  const ScoreTables before = model.score;
  Braille_Prepare_Slurs(model.braille_music_context());
  // The inner slurs end on the first beat of page 1's first bar: one continuation per part at the
  // end of page 0's last bar, after every other event, with ids of their own.
  EXPECT_EQ(continuation_events(), 2);
  const int count = model.score.count(0, 0, 2);
  for (int slot : {count - 1, count}) {
    const ScoreEvent& e = model.score.event(0, 0, 2, slot);
    EXPECT_EQ(e.kind_code(), EventKind::SpanContinuation);
    EXPECT_EQ(e.Beat, 4);
    EXPECT_EQ(e.Ticks, 64);
    EXPECT_LT(e.EventId, 0);
    EXPECT_EQ(e.Flags & ~3, 0);
  }
  EXPECT_EQ(model.score.Last_Event_Id, last_id);
  Braille_Remove_Temp_Events(model.braille_music_context());
  EXPECT_EQ(continuation_events(), 0);
  // Only the span kinds differ from the score as it was.
  EXPECT_EQ(model.score.Event_Locator, before.Event_Locator);
  for (int bar = 1; bar <= 2; ++bar) EXPECT_EQ(model.score.count(0, 0, bar), before.count(0, 0, bar));

  const std::vector<std::string> bars = translate();
  EXPECT_EQ(continuation_events(), 0);
  EXPECT_EQ(bars[1], "\"HIJDUC<>_HIJDUC ");
}

TEST_F(SpanTest, ContinuationEventsFollowTheBarsTime) {
  score("time 6/8\nmusic 0\n| (C4/8 D4/8 (E4/8 F4/8 G4/8 A4/8 | B4/8 C5/8) r/4. | D5/8) r/4 r/4. |");
  Braille_Prepare_Slurs(model.braille_music_context());
  // The outer slur ends on a first beat, but it is a bracket slur: no continuation.
  EXPECT_EQ(continuation_events(), 0);
  // The inner slur ends on the first beat of bar 2: its continuation stands at beat 2 (the beats of
  // 6/8), 64th 64, at the end of bar 1.
  score("time 6/8\nmusic 0\n| (C4/8 D4/8 (E4/8 F4/8 G4/8 A4/8 | B4/8) C5/8) r/4. |");
  Braille_Prepare_Slurs(model.braille_music_context());
  const ScoreEvent& cont = model.score.event(0, 0, 1, model.score.count(0, 0, 1));
  EXPECT_EQ(cont.kind_code(), EventKind::SpanContinuation);
  EXPECT_EQ(cont.Beat, 2);
  EXPECT_EQ(cont.Ticks, 64);
}

TEST_F(SpanTest, ADamagedSpanAffectsOnlyItself) {
  const std::string music = "music 0\n| (C4/4 D4/4 E4/4) r/4 | (C4/4 D4/4 E4/4) r/4 |";
  score(music);
  const std::vector<std::string> good = translate();
  ASSERT_EQ(good[1], "?C:C$V ");

  struct Damage {
    const char* what;
    void (*apply)(TestBrailleLayoutModel&, ScoreEvent& start, ScoreEvent& end);
  };
  const Damage damages[] = {
      {"partner beyond the locator",
       [](TestBrailleLayoutModel&, ScoreEvent& start, ScoreEvent&) { start.PartnerId = 99999; }},
      {"locator entry pointing to another stave",
       [](TestBrailleLayoutModel& a, ScoreEvent&, ScoreEvent& end) {
         a.score.Event_Locator(end.EventId).Stave = 1;
       }},
      {"end before the start",
       [](TestBrailleLayoutModel&, ScoreEvent& start, ScoreEvent& end) { std::swap(start.Kind, end.Kind); }},
      {"end that names another start",
       [](TestBrailleLayoutModel&, ScoreEvent&, ScoreEvent& end) { end.PartnerId = 1; }},
  };
  for (const Damage& damage : damages) {
    score("staves 2\n" + music);
    // The first bar's slur: its start is slot 4 (after clef, key and time), its end just before E4.
    ScoreEvent* start = nullptr;
    ScoreEvent* end = nullptr;
    for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
      ScoreEvent& e = model.score.event(0, 0, 1, slot);
      if (e.kind_code() == EventKind::TieSlurStart) start = &e;
      if (e.kind_code() == EventKind::TieSlurEnd) end = &e;
    }
    ASSERT_TRUE(start && end);
    start->GlyphChar = 3;  // a kind left from an earlier translation
    end->GlyphChar = 3;
    damage.apply(model, *start, *end);
    const std::vector<std::string> bars = translate();
    EXPECT_EQ(bars[0], "\"?:$V ") << damage.what;
    EXPECT_EQ(bars[1], good[1]) << damage.what;
    EXPECT_TRUE(model.dialogs.messages().empty()) << damage.what;
  }
}

TEST_F(SpanTest, ASpanAcrossPartsIsNotMarked) {
  score(
      "music 0 part 1\n| (C5/4 D5/4 E5/4) r/4 | (C5/4 D5/4 E5/4) r/4 |\n"
      "music 0 part 2\n| C4/1 | C4/1 |");
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
    ScoreEvent& e = model.score.event(0, 0, 1, slot);
    if (e.kind_code() == EventKind::TieSlurEnd) e.Flags = with_part(e.Flags, 2);
  }
  const std::vector<std::string> bars = translate();
  EXPECT_EQ(bars[0], ".?:$V<>\"Y ");
  EXPECT_EQ(bars[1], ".?C:C$V<>\"Y ");
}

TEST_F(SpanTest, AHighlightedSpanEventIsStillPaired) {
  score("music 0\n| C4/2~ C4/2 | (C4/4 D4/4 E4/4) r/4 |");
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
    ScoreEvent& e = model.score.event(0, 0, 1, slot);
    if (e.kind_code() == EventKind::TieSlurEnd) e.Kind |= KindHighlight;
  }
  const std::vector<std::string> bars = translate();
  EXPECT_EQ(bars[0], "\"N`CN ");
  EXPECT_EQ(bars[1], "?C:C$V ");
}

TEST_F(SpanTest, FramedSpansAndTheOtherKinds) {
  // Span kinds as the preparation would write them, the stacked ones framed by the reference marks.
  struct Case {
    int start_kind;
    int end_kind;
    std::string bar;
  };
  const Case cases[] = {
      {1, 1, ";B\"?:$~2 "},
      {1 | 8, 1 | 8, mark('R') + ";B" + mark('r') + "\"?:$" + mark('R') + "~2" + mark('r') + " "},
      {2, 2, "\"?CC:C$ "},
      {2 | 8, 2 | 8, "\"?" + mark('R') + "CC" + mark('r') + ":" + mark('R') + "C" + mark('r') + "$ "},
      {3 | 8, 3 | 8, "\"?" + mark('R') + "C" + mark('r') + ":" + mark('R') + "C" + mark('r') + "$ "},
      {6, 6, "~2\"?:;B$ "},
      {0, 0, "\"?:$ "},
      {7, 7, "\"?:$ "},
  };
  for (const Case& c : cases) {
    score("music 0\n| (C4/4 D4/4 E4/4) |");
    for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
      ScoreEvent& e = model.score.event(0, 0, 1, slot);
      if (e.kind_code() == EventKind::TieSlurStart) e.GlyphChar = c.start_kind;
      if (e.kind_code() == EventKind::TieSlurEnd) e.GlyphChar = c.end_kind;
    }
    model.braille_music.SpanOpen.fill(0);
    Build_Braille_Bar(model.braille_music_context(), 0, 0, 1);
    EXPECT_EQ(model.score.Braille_Bars(0, 0, 1), c.bar) << c.start_kind;
  }
}

// G and G sharp tied into a chord that holds G twice, one of them tied on: the one that goes on
// writes its sign where its tie lands. That sign holds for the rest of the bar, so a later G of the
// other pitch, which the score leaves to the key, writes its own.
TEST_F(SpanTest, AChordHoldingALineTwiceTiedIntoSignsTheNoteThatGoesOn) {
  struct Case {
    const char* music;
    const char* second_bar;
  };
  const Case cases[] = {
      {"| r/2 <G4,#G4>/2~ | <G4,#G4>/16~ #G4/8 r/16 G4/2 r/4 |", R"((%"-`CHM*"RV )"},
      {"| r/2 <G4,#G4>/2~ | <G4,#G4>/16~ G4/8 r/16 #G4/2 r/4 |", R"(*(`C"-HM%"RV )"},
      // Both go on, or neither: the chord needs no sign.
      {"| r/2 <G4,#G4>/2~ | <G4,#G4>/2~ <G4,#G4>/2 |", R"(R"-.CR"- )"},
      {"| r/2 <G4,#G4>/2~ | <G4,#G4>/2 G4/2 |", R"(R"-R )"},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    EXPECT_EQ(translate().at(1), c.second_bar) << c.music;
  }
}

TEST_F(SpanTest, AScoreWithoutSpansIsLeftAsItWas) {
  score("music 0\n| C4/4 D4/4 E4/4 F4/4 |");
  const ScoreTables before = model.score;
  model.braille_music.SpanOpen.fill(7);
  Braille_Prepare_Slurs(model.braille_music_context());
  EXPECT_EQ(model.score.Score, before.Score);
  for (uint8_t set : model.braille_music.SpanOpen) EXPECT_EQ(set, 0);
}

}  // namespace
}  // namespace vellora::test
