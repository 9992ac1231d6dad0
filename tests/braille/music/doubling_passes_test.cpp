// The doubling rule over one bar's braille: more than three signs in a row are written twice at the
// first note, left out in between and once at the last.

#include "braille/music/doubling_passes.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

constexpr char kHold = '\x18';
std::string hold() { return std::string(1, kHold); }
std::string esc(char letter) { return std::string(1, '\x1b') + letter; }

struct DoublingCase {
  std::string bar;
  std::string doubled;
};

TEST(DoubleIntervals, RunsOfOneIntervalSign) {
  const DoublingCase cases[] = {
      // Four chords with a third: the first sign doubled, the middle ones gone, the last kept.
      {"N+N+N+N+ ", "N++NNN+ "},
      {"N+N+N+ ", "N+N+N+ "},
      // Five chords: still first doubled and last kept.
      {"?+?+?+?+?+ ", "?++????+ "},
      // A chord without the third ends the run (the second note cell after a sign).
      {"N+N+NN+N+ ", "N+N+NN+N+ "},
      // Octave marks, dots, rests and slurs in between do not end the run.
      {"N+'.N+CVN+\"N+ ", "N++'.NCVN\"N+ "},
      // A tie ends a run of intervals.
      {"N+N+`CN+N+ ", "N+N+`CN+N+ "},
      // A double accidental before a note ends it; a single one does not.
      {"N+N+%N+N+ ", "N++N%NN+ "},
      {"N+N+%%N+N+ ", "N+N+%%N+N+ "},
      // The other interval signs stand between without ending the run.
      {"N+9N+9N+9N+9 ", "N++99NNN+9 "},
      // A time signature's number sign is a run of one: nothing changes.
      {"#D4 N#N#N# ", "#D4 N#N#N# "},
      // An in-accord sign and the closing blank end every run.
      {"N+N+<>N+N+ ", "N+N+<>N+N+ "},
      // An interval with its own accidental or octave mark is written whole and ends the run; so
      // does a chord holding the interval twice, an octave apart (its signs would read as doubled).
      {"N+N+N%+N+N+ ", "N+N+N%+N+N+ "},
      {"N+N+N\"+N+N+ ", "N+N+N\"+N+N+ "},
      {"N+N+N++N+N+ ", "N+N+N++N+N+ "},
      // A chord whose next interval has a smaller number (it lies beyond the octave of the written
      // note) keeps the sign and ends the run as its last; the next run begins after it.
      {"N0N0N0+N0N0N0N0 ", "N0N0N0+N00NNN0 "},
      {"N0N0N0N0+N0 ", "N00NNN0+N0 "},
      {"N0N0N0A+N0N0 ", "N0N0N0A+N0N0 "},
      // So does one with an interval written before it in its chord: left out, it would be read
      // next to the written note, before that interval, as much as beyond it.
      {"N0+N0+N0+N0+ ", "N0+N0+N0+N0+ "},
      {"N\"-+N\"-+N\"-+N\"-+ ", "N\"-+N\"-+N\"-+N\"-+ "},
      {"N+9N#9N+9N#9 ", "N+9N#9N+9N#9 "},
      {".[3/9[3/9[3/9[3/9 ", ".[3/9[3/9[3/9[3/9 "},
      // An interval left out before it leaves it next to the written note: it runs on, until a
      // chord writes the interval before it.
      {"N+9N+9N+9N+9N9N9N9N9 ", "N++99NNN+9N99NNN9 "},
      // An interval after it of a larger number leaves the run going, octave mark or not.
      {"N+\"-N+\"-N+\"-N+\"- ", "N++\"-N\"-N\"-N+\"- "},
  };
  for (const DoublingCase& c : cases) {
    std::string bar = c.bar;
    Braille_Double_Intervals(bar);
    EXPECT_EQ(bar, c.doubled) << c.bar;
  }
}

TEST(DoubleIntervals, AnOpenMarkPairEndsThePass) {
  // The open pair ends the pass while the run before it is still open: nothing is shortened.
  std::string bar = "N+N+N+N+" + esc('W') + ">mf N+N+N+N+ ";
  const std::string before = bar;
  Braille_Double_Intervals(bar);
  EXPECT_EQ(bar, before);
  // A closed pair is passed over, and a sign inside the stretch would go with the others.
  std::string closed = "N+N+" + esc('W') + ">p" + esc('w') + "N+N+ ";
  Braille_Double_Intervals(closed);
  EXPECT_EQ(closed, "N++N" + esc('W') + ">p" + esc('w') + "NN+ ");
}

TEST(DoubleSign, RunsOfTwoCellArticulations) {
  const DoublingCase cases[] = {
      {".8?.8?.8?.8? ", ".8.8???.8? "},
      {".8?.8?.8? ", ".8?.8?.8? "},
      // An accidental and an octave mark before a note do not end the run.
      {".8?.8%.?.8?.8? ", ".8.8?%.??.8? "},
      // A note without the accent ends it.
      {".8?.8??.8?.8? ", ".8?.8??.8?.8? "},
      // A sign directly after a dot-4-6 cell is not counted and ends the run.
      {".8?,.8?.8?.8? ", ".8?,.8?.8?.8? "},
      // Rests, finger signs, dots, slurs and the staccato placeholder pass; a double accidental too.
      {".8?'V.8?AC.8" + hold() + "%%?.8? ", ".8.8?'V?AC" + hold() + "%%?.8? "},
  };
  for (const DoublingCase& c : cases) {
    std::string bar = c.bar;
    Braille_Double_Sign(bar, ".8", "@^_;,\"");
    EXPECT_EQ(bar, c.doubled) << c.bar;
  }
}

TEST(DoubleSign, EachArticulationPassesOverTheOthers) {
  std::string bar = "_8.8?_8?_8.8?_8? ";
  Braille_Double_Sign(bar, "_8", "@^.;,\"");
  EXPECT_EQ(bar, "_8_8.8??.8?_8? ");
  std::string tie_inside = ".8?`C.8?.8?.8? ";
  Braille_Double_Sign(tie_inside, ".8", "@^_;,\"");
  EXPECT_EQ(tie_inside, ".8.8?`C??.8? ") << "a tie does not end a run of articulations";
}

TEST(DoubleStaccato, FourStaccatoNotes) {
  const DoublingCase cases[] = {
      {hold() + "?" + hold() + "?" + hold() + "?" + hold() + "? ", hold() + hold() + "???" + hold() + "? "},
      {hold() + "?" + hold() + "?" + hold() + "? ", hold() + "?" + hold() + "?" + hold() + "? "},
      // The repeat-start sign has no blank and is passed over.
      {hold() + "?" + hold() + "?<7" + hold() + "?" + hold() + "? ", hold() + hold() +
                                                                         "??"
                                                                         "<7?" +
                                                                         hold() + "? "},
      // A bar line inside the measure ends the run by its blank.
      {hold() + "?" + hold() + "?<K " + hold() + "?" + hold() + "? ",
       hold() + "?" + hold() + "?<K " + hold() + "?" + hold() + "? "},
      // A placeholder inside a mark pair in the stretch goes with the others.
      {hold() + "?" + esc('W') + hold() + esc('w') + hold() + "?" + hold() + "?" + hold() + "? ",
       hold() + hold() + "?" + esc('W') + esc('w') + "??" + hold() + "? "},
  };
  for (const DoublingCase& c : cases) {
    std::string bar = c.bar;
    Braille_Double_Staccato(bar);
    EXPECT_EQ(bar, c.doubled);
  }
}

TEST(DoubleStaccato, ASecondRunAfterAShortenedOneIsCountedAfresh) {
  std::string four = hold() + "?" + hold() + "?" + hold() + "?" + hold() + "?";
  std::string bar = four + "V" + four + " ";
  Braille_Double_Staccato(bar);
  // The rest does not end the first run: eight staccato notes make one run.
  EXPECT_EQ(bar, hold() + hold() + "????" + "V" + "???" + hold() + "? ");
  std::string separated = four + "<>" + four + " ";
  Braille_Double_Staccato(separated);
  const std::string shortened = hold() + hold() + "???" + hold() + "?";
  EXPECT_EQ(separated, shortened + "<>" + shortened + " ");
}

TEST(Doubling, ShortTextsAndAbsentSignsAreLeftAlone) {
  std::string empty;
  Braille_Double_Sign(empty, ".8", "@");
  Braille_Double_Staccato(empty);
  Braille_Double_Intervals(empty);
  EXPECT_EQ(empty, "");
  std::string one = hold();
  Braille_Double_Staccato(one);
  EXPECT_EQ(one, hold());
  std::string unclosed = esc('W') + "?" + hold() + "?";
  Braille_Double_Staccato(unclosed);
  EXPECT_EQ(unclosed, esc('W') + "?" + hold() + "?");
}

}  // namespace
}  // namespace vellora
