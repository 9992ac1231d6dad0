// Lyric words under the events of a bar: which event takes which word.

#include "notation/lyric_drawing.h"

#include <gtest/gtest.h>

#include "notation/notation_fixture.h"

namespace vellora::test {
namespace {

class LyricDrawingTest : public NotationTest {
 protected:
  void lyric(const std::string& text, int bar = kBar) {
    drawing.score.Lyric_Text(0, drawing.score.absolute_bar(0, bar)) = text;
  }
  ScoreEvent& note(int beat, int tick, int16_t kind = EventKind::Note, int bar = kBar) {
    return put(glyph_event(kind, beat, tick, 'C', 60, 700, 67), 0, bar);
  }
  ScoreEvent& rest(int beat) { return put(glyph_event(EventKind::Rest, beat, 0, 'W', 100, 700, RestValue)); }
  // The words written, each under its event's x.
  std::vector<Printed> words() {
    std::vector<Printed> found;
    for (const ui::DrawText& text : text_ops())
      if (text.font.name == "Arial" && text.y == 1220) found.push_back({text.x, text.y, text.text});
    return found;
  }
  static Printed word(int beat, int tick, const std::string& text) {
    return {bar3_x(beat, tick) - 10, 1220, text};
  }
};

TEST_F(LyricDrawingTest, WordsGoToTheEventsThatTakeThem) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Printed> written;
  };
  // Notes at beats 1 and 3, a rest at beat 2, a chord at beat 4 and a bar line between.
  note(1, 0);
  rest(2);
  put(glyph_event(EventKind::BarLine, 2, 32, 0, 0, 0, DblBar, 0));
  note(3, 0);
  note(4, 0, EventKind::ChordNote);
  note(4, 0);
  note(4, 0, EventKind::AddedNote);
  const Case cases[] = {
      {"no lyric", "", {}},
      {"a rest takes no word",
       "one two three",
       {word(1, 0, "one "), word(3, 0, "two "), word(4, 0, "three")}},
      {"words left over", "a b c d e", {word(1, 0, "a "), word(3, 0, "b "), word(4, 0, "c ")}},
      {"a phrase end goes to the rest", "a \\ b", {word(1, 0, "a "), word(2, 0, "\\ "), word(3, 0, "b")}},
      {"an empty word too", "a  b c", {word(1, 0, "a "), word(2, 0, " "), word(3, 0, "b "), word(4, 0, "c")}},
      {"a last phrase end", "a b \\", {word(1, 0, "a "), word(3, 0, "b "), word(4, 0, "\\ ")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture().cls();
    lyric(c.text);
    draw();
    EXPECT_EQ(words(), c.written);
  }
}

TEST_F(LyricDrawingTest, EmptyWordTakesAPlaceUnderANote) {
  note(1, 0);
  note(2, 0);
  note(3, 0);
  lyric("one  two");
  draw();
  EXPECT_EQ(words(), (std::vector<Printed>{word(1, 0, "one "), word(2, 0, " "), word(3, 0, "two")}));
}

TEST_F(LyricDrawingTest, CursorAndColoursNeverMoveOrColourTheWords) {
  drawing.settings.Show_Parts = true;
  note(1, 0, EventKind::Note | KindHighlight).Flags = 1;
  put(glyph_event(EventKind::BarLine | KindHighlight, 1, 32, 0, 0, 0, DblBar, 0));
  put(glyph_event(EventKind::Expression | KindHighlight, 1, 40, 0, 0, 400, 0, 0));
  note(2, 0, EventKind::AddedNote | KindHighlight);
  lyric("a b");
  draw();
  EXPECT_EQ(words(), (std::vector<Printed>{word(1, 0, "a "), word(2, 0, "b")}));
  for (const ui::DrawText& text : text_ops()) {
    if (text.y == 1220) {
      EXPECT_EQ(text.colour, ui::kBlack);
    }
  }
  EXPECT_EQ(picture().graphics().Font, (ui::FontSpec{"Vellora", kMusicSize}));
}

TEST_F(LyricDrawingTest, WordOnASlurStartSkipsPastTheSlurEnd) {
  struct Case {
    const char* name;
    int partner;  // 0: the end two slots on; -1: no such event; -2: the end in the next bar
    std::vector<Printed> written;
  };
  const Case cases[] = {
      {"end two slots on: the next word four slots on", 0, {word(1, 0, "a "), word(3, 0, "b ")}},
      {"no end anywhere: the times pass", -1, {word(1, 0, "a "), word(1, 32, "b "), word(2, 0, "c")}},
      {"end in another bar: on after the start", -2, {word(1, 0, "a "), word(1, 32, "b "), word(2, 0, "c")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_page(1);
    picture().cls();
    // The end in the next bar stands in slot 5 there: that slot number must not be used here.
    for (int beat = 1; beat <= 4; ++beat) note(beat, 0, EventKind::Note, 4);
    const int32_t far_end = put(glyph_event(EventKind::TieSlurEnd, 4, 32, 0, 0, 700, 0, 0), 0, 4).EventId;
    put(glyph_event(EventKind::TieSlurStart, 1, 0, 0, 0, 700, 0, 0));
    note(1, 32);
    const int32_t end = put(glyph_event(EventKind::TieSlurEnd, 2, 0, 0, 0, 700, 0, 0)).EventId;
    note(2, 32);
    note(3, 0);
    drawing.score.event(0, 0, kBar, 1).PartnerId = c.partner == 0 ? end : c.partner == -1 ? 999 : far_end;
    lyric("a b c");
    draw();
    EXPECT_EQ(words(), c.written);
  }
}

TEST_F(LyricDrawingTest, BarWithoutEventsWritesNothing) {
  lyric("la la");
  draw();
  EXPECT_TRUE(words().empty());
}

TEST_F(LyricDrawingTest, WordsStandUnderTheirOwnBarsBeats) {
  // A slur drawn before the words may have measured another bar: the words measure their own.
  set_bar_record(drawing.score, kBar, 0, time_sig_word(3, 4));
  put(glyph_event(EventKind::TieSlurStart, 2, 0, 0, 0, 700, 0, 0));
  lyric("la");
  drawing.layout.Beat_Width = 999;
  draw();
  const double beat = (660 - 170) / 3.0;  // the line start also makes room for the new time
  EXPECT_EQ(words(), (std::vector<Printed>{{170 + beat - 10, 1220, "la"}}));
}

}  // namespace
}  // namespace vellora::test
