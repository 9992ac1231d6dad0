// Where a divided measure may be cut: only between the units a reader takes the measure in, or at
// a blank between the words of a phrase.

#include "braille/layout/measure_units.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "braille/layout/braille_marks.h"
#include "support/braille_layout_fixture.h"

namespace vellora {
namespace {

const std::string kWordsOpen = mark_open(Mark_Expression);
const std::string kWordsClose = mark_close(Mark_Expression);

std::string words(const std::string& text) { return kWordsOpen + text + kWordsClose; }

struct CutCase {
  const char* what;
  std::string text;
  size_t kept;
  size_t cut;  // 0: no unit ends within the characters kept
};

void expect_cuts(const std::vector<CutCase>& cases) {
  for (const CutCase& c : cases)
    EXPECT_EQ(MeasureUnits(c.text).cut_at_or_before(c.kept), c.cut)
        << c.what << ": " << test::readable(c.text) << " keeping " << c.kept;
}

TEST(MeasureUnits, ANoteGoesOnWithTheSignsWrittenBeforeIt) {
  expect_cuts({
      {"between two notes", "DEFG", 2, 2},
      {"inside the in-accord sign", "DEF<>GH", 4, 3},
      {"after the in-accord sign, parted from its part's first note", "DEF<>GH", 5, 3},
      {"after an octave mark", "DE\"FG", 3, 2},
      {"after a dot 5 before a rest, which marks the rest", "DE\"VG", 3, 2},
      {"after an accidental and an octave mark", "DE<.FG", 4, 2},
      {"inside a double flat", "DE<<.FG", 3, 2},
      {"inside a double octave mark", "DE,,FG", 3, 2},
      {"a value sign before an accidental and an octave mark", "DE,<1<_RS", 6, 2},
      {"inside the value sign", "DE,<1<_RS", 4, 2},
      {"after the signed note", "DE,<1<_RS", 8, 8},
      {"the triplet sign", "DEF2.DEF", 4, 3},
      {"the quintuplet sign", "YZ_5',<1.YZ", 5, 2},
      {"inside the quintuplet sign", "YZ_5'\"YZ", 3, 2},
      {"the tuplet sign before a value sign", "YZ_5',<1.YZ", 8, 2},
      {"a grace sign", "DE\"5_FG", 4, 2},
      {"articulations", "DE8.8_FG", 5, 2},
      {"a bracket slur's opening sign", "DE;BFG", 4, 2},
      {"a turn", "DE,4FG", 4, 2},
      {"nothing kept ends a unit", "<.FG", 2, 0},
      {"a filler pair after the octave mark", "DE\"" + Mark_BarBar + "FG", 3, 2},
      {"the cut after the filler pair", "DE\"" + Mark_BarBar + "FG", 5, 2},
      {"a filler pair inside the in-accord sign", "DE<" + Mark_BarBar + ">G", 3, 2},
      {"a cut past the end keeps the text", "DEF\"", 9, 4},
  });
}

TEST(MeasureUnits, ANoteKeepsEverySignWrittenAfterIt) {
  expect_cuts({
      {"between a note and its dot", "DE'FG", 2, 1},
      {"between a note's two dots", "DE''FG", 3, 1},
      {"between a rest and its dot", "DU'FG", 2, 1},
      {"the dotted note's own signs go on with it", "DE,<1<_R''S", 8, 2},
      {"a filler pair between the note and its dot", "DE" + Mark_BarBar + "'FG", 2, 1},
      {"nothing kept but the dotted note", "J''FG", 2, 0},
      {"a chord and its interval", "D+E", 1, 0},
      {"a chord's interval with its sharp and octave mark", ";D%\"9-E<\"9-F", 4, 0},
      {"after the chord's last interval", ";D%\"9-E<\"9-F", 6, 6},
      {"an interval's flat and octave mark, not the next note's", ";D%\"9-E<\"9-F", 9, 6},
      {"a doubled interval", ".F++.CFG", 3, 0},
      {"inside the chord tie", ".F++.CFG", 5, 0},
      {"after the chord tie", ".F++.CFG", 6, 6},
      {"a chord tie, not an octave mark before a note", "FG.CGH", 3, 1},
      {"inside a tie", "D`CE", 2, 0},
      {"after a tie", "D`CE", 3, 3},
      {"a fingering", "DAE", 1, 0},
      {"a slur", "DCE", 1, 0},
      {"a fermata", "D<LE", 2, 0},
      {"a chord's tie after its interval", "D+`CE", 3, 0},
  });
}

TEST(MeasureUnits, AWordExpressionIsAUnitWithItsMarks) {
  const std::string smorzando = "D" + words(">smorzando") + ".E";
  const std::string dolce = "D" + words(">DOLCE") + "',<1R";
  expect_cuts({
      {"inside the words: its letters are no notes", smorzando, 6, 1},
      {"inside the opening mark", smorzando, 2, 1},
      {"right after the opening mark", smorzando, 3, 1},
      {"at the closing mark, which goes with the words", smorzando, 13, 15},
      {"the words' dot 3 ends them, and goes with them", dolce, 11, 1},
      {"after the words' dot 3", dolce, 12, 12},
      {"a dot 3 after a blank", "DE '<>R", 3, 3},
      {"a bar line with its dot 3 and hyphen", "DE<K'\" FG", 4, 2},
      {"a clef", "DE>/L'FG", 4, 2},
      {"after the clef's dot 3", "DE>/L'FG", 6, 6},
      {"a key and time signature", "#D% #C4 .DEF", 2, 0},
      {"after the time signature", "#D% #C4 .DEF", 7, 7},
      {"a key's sharp goes with its number", "#C%;D", 2, 0},
      {"an ending's number, not the flat of the note after it", "#2<;I", 3, 2},
      {"a time's number, not the sharp of the note after it", "#D4%;I", 4, 3},
      {"a rest over several measures", "#CM", 2, 0},
  });
}

// A phrase of more than one blank is set off by the music hyphen and a blank before it; it may be
// broken at a blank between its words, where the line takes no hyphen.
TEST(MeasureUnits, APhraseIsBrokenAtABlankBetweenItsWordsWithoutAHyphen) {
  const std::string phrase = "G\" " + words(">poco a poco crescendo> ") + ".FE ";
  // "G", hyphen, blank, the opening mark, then ">poco" from 5.
  const size_t after_poco = 10;
  ASSERT_EQ(phrase.substr(after_poco, 3), " a ");
  expect_cuts({
      {"at the blank after a word", phrase, after_poco, after_poco},
      {"inside a word", phrase, after_poco + 1, after_poco},
      {"at the blank that closes the phrase, which goes with it", phrase, 28, 31},
      {"before the closing mark, which goes with the phrase", phrase, 29, 31},
      {"inside the phrase's first word", phrase, 7, 3},
      {"after the hyphen and its blank", phrase, 3, 3},
  });

  const MeasureUnits units(phrase);
  const MeasureUnits::Division broken = units.divide(after_poco);
  EXPECT_EQ(test::readable(broken.line), test::readable("G\" " + words(">poco")));
  EXPECT_EQ(test::readable(broken.remainder), test::readable(words("a poco crescendo> ") + ".FE "));
  EXPECT_FALSE(broken.hyphen);
  // The hyphen before the phrase ends the line: no second one.
  for (const size_t kept : {size_t{2}, size_t{3}}) {
    const MeasureUnits::Division before = units.divide(kept);
    EXPECT_EQ(before.line, "G\"") << kept;
    EXPECT_FALSE(before.hyphen) << kept;
  }
  // A word longer than the room is cut where the width forces: each line colours its own letters,
  // and the first takes the hyphen.
  const MeasureUnits::Division forced = units.divide(8);
  EXPECT_EQ(test::readable(forced.line), test::readable("G\" " + words(">po")));
  EXPECT_EQ(test::readable(forced.remainder), test::readable(words("co a poco crescendo> ") + ".FE "));
  EXPECT_TRUE(forced.hyphen);
  // After a note the line takes the hyphen.
  EXPECT_TRUE(MeasureUnits("DEFG").divide(2).hyphen);
}

struct LineEndCase {
  const char* what;
  std::string text;
  size_t kept;
  size_t end;
  size_t floor = 0;
  MeasureUnits::ReadFrom from = MeasureUnits::ReadFrom::MeasureStart;
};

// A unit longer than the line is cut inside it: at the last place a reader reads on from, else
// between two of its signs; a sign is cut only where it is longer than the line.
TEST(MeasureUnits, AUnitLongerThanTheLineEndsItWhereAReaderReadsOn) {
  using From = MeasureUnits::ReadFrom;
  const LineEndCase cases[] = {
      {"between two units, where one ends within the line", "DE2%G+0.C", 8, 2},
      {"after the triplet sign: the sharp goes on with its note", "2%G+0.C", 2, 1},
      {"before the first interval", "2%G+0.C", 3, 3},
      {"between two intervals", "2%G+0.C", 4, 4},
      {"before the chord tie, which is never cut in two", "2%G+0.C", 6, 5},
      {"before an interval with its sharp and octave mark", "J%\"+%9", 3, 1},
      {"after the interval, before the next with its sharp", "J%\"+%9", 5, 4},
      {"before the tie, the dots going on with their note", "D''`C", 4, 3},
      {"after the quintuplet sign rather than after the value sign", "_5',<1.YZ", 7, 3},
      {"between two signs where no reader reads on", ",<1%;R''A", 7, 3},
      {"before the fingering, after the dots", ",<1%;R''A", 8, 8},
      {"inside a sign longer than the line, where the width forces", ",<1R", 2, 2},
      {"more than the signs kept stay", ">/L'2%G+0.C", 6, 5, 4},
      // A remainder cut inside a unit is read as going on with it: the bracket slur's closing sign
      // after a note, a dot 3 that ended a word before an in-accord sign.
      {"a remainder going on after a note", "~22%G+0.C", 5, 2, 0, From::AfterNote},
      {"a remainder going on after a sign", "'<>\"$]", 2, 1, 0, From::AfterSign},
  };
  for (const LineEndCase& c : cases)
    EXPECT_EQ(MeasureUnits(c.text, c.from).line_end(c.kept, c.floor), c.end)
        << c.what << ": " << test::readable(c.text) << " keeping " << c.kept;
}

// Whatever the cells and wherever the cut, the two parts hold every cell of the measure in order,
// a hidden pair is never cut in two, a colour stretch opened on a line is closed on it, a cut that
// falls between units is one a cut of no more characters would find too, and a line's end takes
// no cell past the room.
TEST(MeasureUnits, EveryDivisionKeepsEveryCellAndEveryHiddenPairWhole) {
  const std::vector<std::string> pieces = {"D",
                                           "E",
                                           "?",
                                           "N",
                                           "Y",
                                           "V",
                                           "M",
                                           "'",
                                           "\"",
                                           ".",
                                           ";",
                                           ",",
                                           "_",
                                           "^",
                                           "@",
                                           "<",
                                           "%",
                                           "*",
                                           "+",
                                           "/",
                                           "9",
                                           "-",
                                           "#",
                                           "2",
                                           "5",
                                           "8",
                                           "A",
                                           "C",
                                           "K",
                                           "L",
                                           ">",
                                           "`",
                                           "~",
                                           " ",
                                           "<>",
                                           ",<1",
                                           "^<1",
                                           ".C",
                                           "`C",
                                           "_5'",
                                           ">/L",
                                           "<K'\" ",
                                           Mark_BarBar,
                                           Mark_Signs_End,
                                           std::string(1, BarBar_Flag),
                                           words(">dolce"),
                                           words(">poco a poco> "),
                                           mark_open(Mark_Reference) + "C" + mark_close(Mark_Reference),
                                           kWordsOpen,
                                           kWordsClose};
  std::mt19937 random(96);
  const auto cells_of = [](const std::string& text) {
    std::string cells;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == kEscape) {
        ++i;
        continue;
      }
      if (text[i] != ' ' && text[i] != BarBar_Flag) cells += text[i];
    }
    return cells;
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = 1 + static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    // The text read as a measure and as the remainder of one cut inside a unit.
    const MeasureUnits units(text, static_cast<MeasureUnits::ReadFrom>(round % 3));
    for (size_t kept = 0; kept <= text.size() + 1; ++kept) {
      SCOPED_TRACE(test::readable(text) + " keeping " + std::to_string(kept));
      const size_t cut = units.cut_at_or_before(kept);
      // Past the characters kept the cut takes only hidden pairs and blanks, which print nothing at
      // a line's end.
      ASSERT_EQ(cells_of(text.substr(0, std::max(cut, std::min(kept, text.size())))),
                cells_of(text.substr(0, std::min(kept, text.size()))));
      ASSERT_EQ(units.cut_at_or_before(cut), cut);
      // A line ends between units wherever one can; wherever it ends, it takes no cell past those
      // kept.
      const size_t end = units.line_end(kept, 0);
      if (cut > 0) {
        ASSERT_EQ(end, cut);
      }
      ASSERT_EQ(cells_of(text.substr(0, std::max(end, std::min(kept, text.size())))),
                cells_of(text.substr(0, std::min(kept, text.size()))));
      const MeasureUnits::Division division = units.divide(kept);
      ASSERT_EQ(cells_of(division.line) + cells_of(division.remainder), cells_of(text));
      for (const std::string* part : {&division.line, &division.remainder}) {
        ASSERT_TRUE(part->empty() || part->back() != kEscape);
        ASSERT_EQ(hidden_count(*part) % 2, 0);
      }
      // A cut that keeps a cell takes one: a remainder cut again and again comes to an end.
      if (!cells_of(text.substr(0, std::min(kept, text.size()))).empty()) {
        ASSERT_LT(cells_of(division.remainder).size(), cells_of(text).size());
      }
    }
  }
}

}  // namespace
}  // namespace vellora
