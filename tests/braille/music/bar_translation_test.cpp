// One bar of one stave into braille music: signature changes, parts and in-accord signs, the moves
// of turns and fermatas, the in-bar repeats, and the octave state carried from bar to bar.

#include "braille/music/bar_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "braille/music/music_model_fixture.h"
#include "braille/music/music_signs.h"
#include "score/bar_ordering.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

using Bars = std::vector<std::string>;

// The first bars of a translation, as many as expected.
Bars first(const Bars& bars, size_t n) { return Bars(bars.begin(), bars.begin() + static_cast<long>(n)); }

class BarTranslationTest : public MusicModelTest {};

TEST_F(BarTranslationTest, SignatureChangesOpenTheBar) {
  struct Case {
    const char* changes;
    const char* bar2;
  };
  const Case cases[] = {
      {"key 3\nchange 2 key 0", "*** "},  {"key -3\nchange 2 key 0", "*** "},
      {"key -5\nchange 2 key 0", "#E* "}, {"key 4\nchange 2 key 0", "#D* "},
      {"change 2 key 2", "%% "},          {"change 2 key -6", "#F< "},
      {"change 2 time C", ".C "},         {"change 2 time C|", "_C "},
      {"change 2 time 6/8", "#F8 "},      {"change 2 key 1\nchange 2 time 3/4", "%#C4 "},
  };
  for (const Case& c : cases) {
    score(std::string(c.changes) + "\nmusic 0\n| C4/4 |");
    const Bars bars = translate();
    // The first bar never carries signs (they stand in the heading); an empty bar with a change is
    // the sign and two blanks.
    EXPECT_EQ(bars[0], "\"? ") << c.changes;
    EXPECT_EQ(bars[1], std::string(c.bar2) + " ") << c.changes;
    EXPECT_EQ(bars[2], " ") << c.changes;
  }
}

TEST_F(BarTranslationTest, AfterASignatureChangeTheNoteTakesAnOctaveMark) {
  score("change 2 time 3/4\nmusic 0\n| C4/4 D4/4 | E4/4 F4/4 | G4/4 |");
  EXPECT_EQ(first(translate(), 3), (Bars{"\"?: ", "#C4 \"$] ", "\\ "}));
}

TEST_F(BarTranslationTest, CommonTimeAndAllaBreveAreFourFourAndTwoTwo) {
  for (const auto& [time, numerator] : {std::pair{"C", 4}, std::pair{"C|", 2}}) {
    score(std::string("change 2 time ") + time + "\nmusic 0\n| C4/4 | C4/4 |");
    translate();
    Build_Braille_Bar(model.braille_music_context(), 0, 0, 2);
    EXPECT_EQ(model.layout.Time_Sig_Num, numerator) << time;
    EXPECT_EQ(model.layout.Time_Sig_Den, numerator) << time;
  }
}

TEST_F(BarTranslationTest, PartsInAccord) {
  score(
      "music 0 part 1\n| E5/4 F5/4 G5/2 | C5/1 |\n"
      "music 0 part 2\n| C4/2 E4/2 | C4/1 |");
  // The lower part follows the full-measure in-accord sign with an octave mark, and so does the
  // first note of the next bar.
  EXPECT_EQ(first(translate(), 2), (Bars{".$]R<>\"NP ", ".Y<>\"Y "}));
}

TEST_F(BarTranslationTest, BassClefTranslatesTheLowerPartFirst) {
  score(
      "clef 0 bass\nmusic 0 part 1\n| E3/2 G3/2 |\n"
      "music 0 part 2\n| C2/1 |\n"
      "music 0 part 0\n| r/1 |");
  // Lower part, upper part, then the events without part (a rest, a part of its own).
  EXPECT_EQ(translate()[0], "^Y<>_PR<>M ");
}

// A rest that opens a part stands after the in-accord sign, in its own part, and a part that only
// rests is parted from the others like any: run into the part before, it would make that one
// overfill the bar.
TEST_F(BarTranslationTest, ARestOpensItsOwnPart) {
  const std::pair<const char*, const char*> cases[] = {
      {"music 0 part 1\n| C5/4 D5/4 E5/4 F5/4 |\nmusic 0 part 2\n| r/4 E4/4 G4/2 |", ".?:$]<>V\"$R "},
      {"music 0 part 1\n| C5/4 D5/4 E5/4 F5/4 |\nmusic 0 part 2\n| r/1 |", ".?:$]<>M "},
      {"music 0 part 1\n| r/1 |\nmusic 0 part 2\n| C4/4 D4/4 E4/4 F4/4 |", "M<>\"?:$] "},
      {"music 0 part 1\n| r/1 |\nmusic 0 part 2\n| r/1 |", "M<>M "},
      {"music 0 part 1\n| C5/4 D5/4 E5/4 F5/4 |\nmusic 0 part 2\n| E4/2 r/2 |", ".?:$]<>\"PU "},
  };
  for (const auto& [music, bar] : cases) {
    score(std::string("time 4/4\n") + music);
    EXPECT_EQ(translate()[0], bar) << music;
  }
}

TEST_F(BarTranslationTest, InAccordAfterADotThreeSign) {
  // A word expression owes a dot 3; the in-accord sign of the next part takes it in front.
  score("music 0 part 1\n| C5/1 !dolce |\nmusic 0 part 2\n| C4/1 |");
  EXPECT_EQ(translate()[0], ".Y" + expression(">dolce") + "'<>\"Y ");
}

TEST_F(BarTranslationTest, AClefChangeIsWrittenInItsPart) {
  score(
      "set Show_Clef_Signs\nmusic 0 part 1\n| C5/1 |\n"
      "music 0 part 2\n| C4/2 clef:bass C3/2 |");
  EXPECT_EQ(translate()[0], ".Y<>\"N>#L_N ");
}

// The first note of a bar takes its octave from the last note of its part in the bar before, a
// rest passed over; a clef change in the bar before, after that note or before it, calls for an
// octave mark.
TEST_F(BarTranslationTest, TheFirstNoteReadsItsOctaveFromTheLastNoteOfItsPartInTheBarBefore) {
  const std::pair<const char*, const char*> cases[] = {
      {"music 0 part 1\n| C4/2 r/2 | D4/1 |", "Z "},
      {"music 0 part 1\n| C4/2 r/2 clef:bass | D4/1 |", "\"Z "},
      {"music 0 part 1\n| C4/2 C3/2 clef:bass | D3/1 |", "_Z "},
      {"music 0 part 1\n| C4/2 clef:bass C3/4 D3/4 | E3/1 |", "_& "},
      {"music 0 part 1\n| C4/2 C3/2 | D3/1 |", "Z "},
  };
  for (const auto& [music, bar] : cases) {
    score(std::string("set Show_Clef_Signs\n") + music);
    EXPECT_EQ(translate()[1], bar) << music;
  }
}

// A bar of parts in accord, then a bar whose only part is a note tied on from a later one of them:
// a reader reads the next bar's first note, of a part the bar before does not hold, from that tied
// note, the last one met, and it takes its octave mark. The lowest part, silent in the tied bar, is
// no reference two bars on: from its D4 the A4 would need no mark.
TEST_F(BarTranslationTest, ANoteAfterABarOfOneTiedPartIsReadFromThatPart) {
  const std::pair<const char*, const char*> cases[] = {
      // The A4 a fifth below the E5, in another octave.
      {"music 0 part 0\n| #F4/2. | | A4/4 r/2 |\n"
       "music 0 part 1\n| r/2 E5/4~ | E5/2 r/4 | |\n"
       "music 0 part 2\n| r/4 D4/2 | | |",
       "\"[U "},
      // A sixth below the E5, a second below the lowest part's A4.
      {"music 0 part 0\n| #F4/2. | | G4/4 r/2 |\n"
       "music 0 part 1\n| r/2 E5/4~ | E5/2 r/4 | |\n"
       "music 0 part 2\n| r/4 A4/2 | | |",
       "\"\\U "},
      // The lowest part silent in the first bar too: the tied note's own part is left last.
      {"music 0 part 0\n| #F4/2. | | A4/4 r/2 |\n"
       "music 0 part 1\n| r/2 E5/4~ | E5/2 r/4 | |",
       "\"[U "},
  };
  for (const auto& [music, bar3] : cases) {
    score(std::string("time 3/4\n") + music);
    EXPECT_EQ(translate()[2], bar3) << music;
  }
}

TEST_F(BarTranslationTest, AttributeEventsOfAPartAreTranslatedInTheFirstPass) {
  // A bar-start clef that belongs to the lower part, in section-by-section format where it shows.
  score(
      "set Show_Clef_Signs\nformat section\nmusic 0 part 1\n| r/1 | C5/1 |\n"
      "music 0 part 2\n| r/1 | C4/1 |");
  test::add_event(model.score, 0, 0, 2,
                  ScoreEvent{.Kind = EventKind::Clef, .Value = ClefCode::Bass, .Flags = 2});
  model.reg.Current_Page = 0;
  Notation_ReOrder(model.model_context(), 0, 2);
  EXPECT_EQ(translate()[1], ">#L.Y<>\"Y ");
}

TEST_F(BarTranslationTest, TurnMovesBeforeItsNoteFermataBeforeTheSpanSigns) {
  struct Case {
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      // A turn after its note stands before the note's cells; one between notes at the note's time
      // stays where it is.
      {"| C4/2 !|,", "4\"N "},
      {"| r/4 #F4/4 !|,", "V4%\"] "},
      {"| C4/4 !|, D4/2.", "\"?,4O' "},
      {"| C4/4 !|+,- D4/2.", "\"?%,<,4O' "},
      // A fermata after a tied note comes before the tie; after a slur and a tie before both.
      {"| !|( C4/2~ C4/2", "\"N<L`CN "},
      {"| (C4/4 !|( E4/4~ E4/4) r/4", "\"?C$<LC`C$V "},
      {"| !|( C4/1", "\"Y<L "},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

TEST_F(BarTranslationTest, ATurnOfALaterPartNeverGoesIntoAnEarlierPart) {
  score("music 0 part 1\n| C5/1 |\nmusic 0 part 2\n| !|, |");
  EXPECT_EQ(translate()[0], ".Y<>4 ");
}

// Where the cells of a part fill the bar in two ways, a value sign stands right before the cells
// of its note: after a turn moved before the note, in a later part, and in a bar written with
// in-bar repeats.
TEST_F(BarTranslationTest, AValueSignStandsRightBeforeItsNote) {
  struct Case {
    const char* settings;
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      {"", "music 0\n| C5/8. B4/32 A4/32 G4/2 |", ".D'TS^<1R "},
      {"", "music 0\n| C5/8. B4/32 A4/32 G4/2 !|, |", ".D'TS4^<1R "},
      {"set Show_Repeats", "music 0\n| C5/8. B4/32 A4/32 G4/2 |", ".D'TS^<1R "},
      {"", "music 0 part 1\n| C5/2. |\nmusic 0 part 2\n| E4/32 D4/32 C4/8. D4/2 |", ".N'<>\"POD'^<1O "},
  };
  for (const Case& c : cases) {
    score(std::string(c.settings) + "\ntime 3/4\n" + c.music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

// A larger value followed at once by the smaller value of its own cell takes the sign for the
// smaller values between them, however the bar reads: a half and thirty-seconds, grouped or not, a
// whole and sixteenths, a quarter and sixty-fourths, as notes or as rests, in a later part too; a
// larger value of that cell after them names its own value again. The smaller value of another cell
// after a larger one takes none where the bar reads one way.
TEST_F(BarTranslationTest, AValueSignStandsBetweenALargerValueAndTheSmallerValueOfItsCell) {
  // A group of eight thirty-seconds (two braille groups), and the same without its first note;
  // sixty-fourths after their first, a quaver and a crotchet.
  const std::string thirty_seconds = "D5/32 E5/32 F5/32 G5/32 F5/32 E5/32 D5/32";
  const std::string group = "C5/32 " + thirty_seconds;
  const std::string sixty_fourths = "D5/64 E5/64 F5/64 G5/64 A5/64 B5/64 C6/64 G5/8 G5/4";
  struct Case {
    const char* time;
    std::string music;
    std::string bar;
  };
  const Case cases[] = {
      {"3/4", "| C5/2 C5/32 D5/32 E5/32 F5/32 G5/8 |", ".N,<1NOPQH "},
      {"4/4", "| C5/2 " + group + " " + group + " |", ".N,<1NEFGRGFENEFGRGFE "},
      {"4/4", "| r/2 r/32 " + thirty_seconds + " " + group + " |", "U,<1U.EFGRGFENEFGRGFE "},
      {"4/4", "| C5/2. " + group + " |", ".N',<1NEFGRGFE "},
      {"5/4", "| C5/2 " + group + " C5/2 |", ".N,<1NEFGRGFE^<1N "},
      {"5/4", "| C5/1 C5/16 D5/16 E5/16 F5/16 |", ".Y,<1YEFG "},
      {"5/4", "| r/1 r/16 D5/16 E5/16 F5/16 |", "M,<1M.EFG "},
      {"3/4", "| C5/4 C5/64 " + sixty_fourths + " |", ".?,<1?EFG\\[W?.H^<1\\ "},
      {"3/4", "| r/4 r/64 " + sixty_fourths + " |", "V,<1V.EFG\\[W?.H^<1\\ "},
      {"4/4",
       "music 0 part 1\n| C5/1 |\nmusic 0 part 2\n| E4/2 E4/32 D4/32 C4/32 D4/32 E4/32 D4/32 C4/32 D4/32 "
       "C4/4 |",
       ".Y<>\"P,<1PEDEPEDE? "},
      {"4/4", "| C5/2 C5/16 D5/16 E5/16 F5/16 G5/4 |", ".NYEFG\\ "},
  };
  for (const Case& c : cases) {
    const std::string music = c.music.starts_with("music") ? c.music : "music 0\n" + c.music;
    score(std::string("time ") + c.time + "\n" + music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

TEST_F(BarTranslationTest, InBarRepeats) {
  struct Case {
    const char* settings;
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      // Beats 3 and 4 the same braille as beats 1 and 2.
      {"", "| C4/1 | D4/8 E4/8 F4/8 G4/8 D4/8 E4/8 F4/8 G4/8", "EFGH7 "},
      // Three equal beats of two cells in 3/4.
      {"time 3/4", "| C4/2. | C4/8 D4/8 C4/8 D4/8 C4/8 D4/8", "DE77 "},
      // A beat of one cell is never replaced; a half bar of two cells is.
      {"time 3/4", "| C4/2. | C4/4 C4/4 C4/4", "??? "},
      {"", "| C4/1 | C4/4 C4/4 C4/4 C4/4", "??7 "},
      // Only the same braille cell for cell repeats: an octave mark or a staccato makes a difference.
      {"", "| C4/1 | C5/8 D5/8 E5/8 F5/8 C5/8 D5/8 E5/8 F5/8", ".DEFGDEFG "},
      {"time 2/4", "| C4/2 | C4/8:st D4/8 C4/8 D4/8", "8DEDE "},
  };
  for (const Case& c : cases) {
    score(std::string("set Show_Repeats\n") + c.settings + "\nmusic 0\n" + c.music);
    EXPECT_EQ(translate()[1], c.bar) << c.music;
  }
}

TEST_F(BarTranslationTest, InBarRepeatsKeepTheSignatureSigns) {
  const std::pair<const char*, const char*> cases[] = {
      {"change 2 key 2", "%% \"?EF77 "},
      {"key 2\nchange 2 key 0", "** \"?EF77 "},
      {"change 2 time C", ".C \"?EF77 "},
      {"change 2 key -5", "#E< \"?EF77 "},
      {"change 2 key 3\nchange 2 time 2/2", "%%%#B2 \"?EF77 "},
  };
  for (const auto& [changes, bar] : cases) {
    score(std::string("set Show_Repeats\n") + changes +
          "\nmusic 0\n| r/1 | C4/4 D4/8 E4/8 D4/8 E4/8 D4/8 E4/8 |");
    EXPECT_EQ(translate()[1], bar) << changes;
  }
}

TEST_F(BarTranslationTest, InBarRepeatsInCompoundTimeCompareWholeBeatsOnly) {
  score("set Show_Repeats\ntime 9/8\nmusic 0\n| C4/8 D4/8 E4/8 G4/8 A4/8 B4/8 C5/8 D5/8 E5/8 |");
  EXPECT_EQ(translate()[0], "\"DEFHIJDEF ");
}

TEST_F(BarTranslationTest, ABarLineInsideTheMeasure) {
  struct Case {
    const char* music;
    std::string bar;
  };
  const Case cases[] = {
      {"| C4/2 D4/2 bar:end", "\"NO<K  "},      {"| C4/2 D4/2 bar:dbl", "\"NO<K'  "},
      {"| C4/2 bar:dbl D4/2", "\"N<K'\" \"O "}, {"| C4/2 bar:rpte D4/2", "\"N<2\" \"O "},
      {"| bar:rpts C4/2 D4/2", "<7\"NO "},
  };
  for (const Case& c : cases) {
    score(std::string("music 0\n") + c.music);
    EXPECT_EQ(translate()[0], c.bar) << c.music;
  }
}

TEST_F(BarTranslationTest, TheBarLineThatClosesAMeasureOfPartsFollowsTheLastPart) {
  // Upper part first in the treble clef, lower part first in the bass clef: the closing bar line
  // comes after whichever part is written last, whatever part it was entered in.
  score(
      "music 0 part 1\n| E5/2 G5/2 bar:end |\n"
      "music 0 part 2\n| C4/1 |");
  EXPECT_EQ(translate()[0], ".PR<>\"Y<K  ");
  score(
      "clef 0 bass\nmusic 0 part 1\n| E3/2 G3/2 |\n"
      "music 0 part 2\n| C2/1 bar:end |");
  EXPECT_EQ(translate()[0], "^Y<>_PR<K  ");
}

TEST_F(BarTranslationTest, OctaveReferenceFromTheBarBefore) {
  // The first note of a bar is measured from the last note of its part in the bar before; a chord
  // is represented by its written note.
  score("music 0\n| C4/2 <E5,C5>/2 | G4/1 | A4/2 r/2 | C5/1 |");
  EXPECT_EQ(first(translate(), 4), (Bars{"\"N.P+ ", "\"( ", "SU ", "Y "}));
}

TEST_F(BarTranslationTest, OctaveSignEveryMeasureBarOverBar) {
  score("set Octave_Sign_Every_Measure\nmusic 0\n| C4/1 | D4/1 |");
  EXPECT_EQ(first(translate(), 2), (Bars{"\"Y ", "\"Z "}));
  score("set Octave_Sign_Every_Measure\nformat section\nmusic 0\n| C4/1 | D4/1 |");
  EXPECT_EQ(first(translate(), 2), (Bars{"\"Y ", "Z "}));
}

TEST_F(BarTranslationTest, ATranslationStartsFromNoneOfWhatTheOneBeforeLeft) {
  // The score translated again, or saved and loaded back and translated, reads as it did: its
  // first notes take no octave mark or finger that the last bar of the translation before owed.
  struct Case {
    const char* left;  // what the last bar leaves owing
    std::string score;
    int16_t rest_value;  // a rest's own 128, or the key number a damaged file gives it
    Bars bars;
  };
  const Case cases[] = {
      {"a finger, by a fingering after the last note",
       "time 2/4\nmusic 0\n| C4/4 D4/4 | E4/4 F4/4 fing:1 |",
       RestValue,
       {"\"?: ", "$] "}},
      {"an interval beyond the octave, which a rest naming a key reads",
       "time 2/4\nmusic 0\n| G4/4 r/4 | C4/4 E6/4 |",
       71,
       {"\"\\W ", "?;$ "}},
  };
  for (const Case& c : cases) {
    score(c.score);
    for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot)
      if (model.score.event(0, 0, 1, slot).kind_code() == EventKind::Rest)
        model.score.event(0, 0, 1, slot).Value = c.rest_value;
    EXPECT_EQ(first(translate(), 2), c.bars) << c.left;
    EXPECT_EQ(first(translate(), 2), c.bars) << c.left << ", translated again";
  }
}

TEST_F(BarTranslationTest, HighlightedEventsTranslateAsPlainOnes) {
  score("music 0\n| C4/4:st D4/4 E4/2 | F4/1 |");
  const Bars plain = first(translate(), 2);
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot)
    model.score.event(0, 0, 1, slot).Kind |= KindHighlight;
  EXPECT_EQ(first(translate(), 2), plain);
}

TEST_F(BarTranslationTest, NoPlaceholderIsLeft) {
  score("music 0\n| C4/8:st D4/8:st E4/8:st F4/8:st G4/8:st A4/8:st B4/8:st C5/8:st |");
  const std::string bar = translate()[0];
  EXPECT_EQ(bar, "88\"DEFGHIJ8D ");
  EXPECT_EQ(bar.find('\x18'), std::string::npos);
}

TEST_F(BarTranslationTest, ADividedMeasureCarriesNoSignaturesInItsSecondPiece) {
  score("change 2 key 2\nmusic 0\n| r/1 | C4/4 D4/4 E4/4 F4/4 |");
  translate();
  BrailleMusicState& state = model.braille_music;
  // Slots 1..2 and 3..4 of bar 2 (its events are the four notes).
  state.Partial_Last = 2;
  Build_Braille_Bar(model.braille_music_context(), 0, 0, 2);
  EXPECT_EQ(model.score.Braille_Bars(0, 0, 2), "%% \"?: ");
  EXPECT_EQ(state.Partial_First, 0);
  EXPECT_EQ(state.Partial_Last, 0);
  state.Partial_First = 3;
  state.Force_Octave = 1;
  state.Retranslating = true;
  Build_Braille_Bar(model.braille_music_context(), 0, 0, 2);
  EXPECT_EQ(model.score.Braille_Bars(0, 0, 2), "\"$] ");
  EXPECT_FALSE(state.Retranslating);
}

TEST_F(BarTranslationTest, DurationCodeIsKeptAcrossTheBar) {
  score("music 0\n| C4/16 D4/16 E4/16 F4/16 G4/4 |");
  model.tool.Duration_Code = 12;
  translate();
  EXPECT_EQ(model.tool.Duration_Code, 12);
  Build_Braille_Bar(model.braille_music_context(), 0, 0, 1);
  EXPECT_EQ(model.tool.Duration_Code, 12);
}

TEST_F(BarTranslationTest, TheTranslationMovesNeitherThePointerNorThePalettesLength) {
  // A triplet (its mark's member count is read from its entry x) and a sixteenth group (whose
  // members count as eighths while they are translated).
  score("time 2/4\nmusic 0\n| 3{ D5/8 C5/8 B4/8 } A4/4 | A4/16 B4/16 C5/16 D5/16 E5/4 |");
  Registers& reg = model.reg;
  const auto translated_with_pointer = [&](float x, float y, int16_t button) {
    reg.Mouse_X = x;
    reg.Mouse_Y = y;
    reg.Mouse_Button = button;
    model.tool.Duration_Code = 12;
    const Bars bars = translate();
    EXPECT_EQ(std::make_tuple(reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button), std::make_tuple(x, y, button));
    EXPECT_EQ(model.tool.Duration_Code, 12);
    return bars;
  };
  const Bars at_rest = translated_with_pointer(0, 0, 0);
  ASSERT_FALSE(at_rest.empty());
  EXPECT_EQ(at_rest[0].substr(0, 1), "2");  // the triplet sign
  EXPECT_EQ(translated_with_pointer(4321, 999, 2), at_rest);
}

}  // namespace
}  // namespace vellora::test
