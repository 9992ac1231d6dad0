#include "print/lyric_printing.h"

#include <string>
#include <tuple>

#include "base/failure_scope.h"
#include "printed_bar_fixture.h"

namespace vellora::test {
namespace {

// A word printed: x, y, the text.
using Word = std::tuple<double, double, std::string>;

class LyricPrintingTest : public PrintedBarTest {
 protected:
  static constexpr int kBar = 3;
  LyricPrintingTest() {
    print_reg.Print_Size_Small = 7;
    prepare_bar(kBar);
  }

  void lyric(const std::string& text) { score.Lyric_Text(0, score.absolute_bar(0, kBar)) = text; }
  ScoreEvent& note(int beat, int tick, int16_t kind = EventKind::Note, int32_t value = 67) {
    return put(drawn_event(kind, beat, tick, 10, value, 0, 'C', 700), kBar);
  }
  std::vector<Word> print_words(FailureScope& scope) {
    clear_sheet();
    prepare_bar(kBar);
    Notation_Print_Lyrics(print_ctx(), scope);
    std::vector<Word> words;
    for (const ui::DrawText& text : printed<ui::DrawText>()) {
      EXPECT_EQ(text.font.name, "Arial");
      EXPECT_EQ(text.font.size, 7);
      words.emplace_back(text.x, text.y, text.text);
    }
    return words;
  }
  std::vector<Word> print_words() {
    FailureScope scope("bar");
    std::vector<Word> words = print_words(scope);
    EXPECT_FALSE(scope.pending());
    return words;
  }
  Word word(int beat, int tick, const std::string& text) const {
    return {135 + (beat - 1) * 131.25 + tick * 131.25 / 64 - 10, row_top() + 1250, text};
  }
};

// A chord of three takes one word under its first note; a rest never takes one (not even a phrase
// end, which prints as written); signs are passed over; a double blank is a word of one blank.
TEST_F(LyricPrintingTest, WordsGoToTheEventsThatTakeThem) {
  note(1, 0);
  note(1, 0, EventKind::ChordNote);
  note(1, 0, EventKind::ChordNote);
  note(2, 0, EventKind::Rest, RestValue);
  put(drawn_event(EventKind::BarLine, 2, 32, 0, DblBar), kBar);
  note(3, 0);
  note(4, 0, EventKind::AddedNote);
  struct Case {
    const char* name;
    std::string text;
    std::vector<Word> printed;
  };
  const Case cases[] = {
      {"no lyric", "", {}},
      {"chord and rest", "one two", {word(1, 0, "one "), word(3, 0, "two")}},
      {"phrase end as written", "a \\", {word(1, 0, "a "), word(3, 0, "\\")}},
      {"double blank", "a  b", {word(1, 0, "a "), word(3, 0, " "), word(4, 0, "b")}},
      {"words left over", "a b c d", {word(1, 0, "a "), word(3, 0, "b "), word(4, 0, "c ")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lyric(c.text);
    EXPECT_EQ(print_words(), c.printed);
  }
  EXPECT_EQ(printer.Font.name, "Vellora");
  EXPECT_EQ(printer.Font.size, kMusicSize);
}

// The screen lets a rest take a phrase end and writes a last "\" as "\ "; the sheet does neither,
// and the highlighted form of any kind may take a word.
TEST_F(LyricPrintingTest, RestsAndHighlightedEvents) {
  note(1, 0, EventKind::Rest, RestValue);
  note(2, 0, EventKind::BarLine | KindHighlight, DblBar);
  note(3, 0, EventKind::Note | KindHighlight);
  lyric("\\ x");
  EXPECT_EQ(print_words(), (std::vector<Word>{word(2, 0, "\\ "), word(3, 0, "x")}));
}

// After a word on a tie or slur start the next word goes two slots past the end when the end is
// in this bar, and on from the slot after the start when the end lies in another bar.
TEST_F(LyricPrintingTest, WordOnASpanStart) {
  ScoreEvent& start = note(1, 0, EventKind::TieSlurStart, 0);
  note(1, 0);
  ScoreEvent& end = note(2, 0, EventKind::TieSlurEnd, 0);
  note(2, 0);
  note(3, 0);
  note(4, 0);
  link(start, end);
  lyric("a b c");
  // Two slots past the end (slot 3) is slot 5, beat 3.
  EXPECT_EQ(print_words(), (std::vector<Word>{word(1, 0, "a "), word(3, 0, "b "), word(4, 0, "c")}));

  ScoreEvent& elsewhere = put(drawn_event(EventKind::TieSlurEnd, 1, 0, 0, 0), 5);
  start.PartnerId = elsewhere.EventId;
  EXPECT_EQ(print_words(), (std::vector<Word>{word(1, 0, "a "), word(2, 0, "b "), word(3, 0, "c")}));
}

// A bar beyond the lyric table fails the step; the failure is left to the bar printing.
TEST_F(LyricPrintingTest, BarBeyondTheLyricsFails) {
  score.Lyric_Text.redim({0, 1});
  note(1, 0);
  FailureScope scope("bar");
  EXPECT_TRUE(print_words(scope).empty());
  EXPECT_TRUE(scope.pending());
}

}  // namespace
}  // namespace vellora::test
