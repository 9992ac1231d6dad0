// One event into braille: notes, rests, dots, octave marks, chords, tuplets, groups, fingering,
// clefs and endings, and the dot-3 separation.

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "braille/music/bar_translation.h"
#include "braille/music/music_model_fixture.h"
#include "score/bar_ordering.h"
#include "support/random_music.h"
#include "support/test_score.h"

namespace vellora::test {
namespace {

struct BarCase {
  const char* music;
  std::string bar;
};

class EventTranslationTest : public MusicModelTest {
 protected:
  void expect_first_bars(const BarCase* begin, const BarCase* end, const std::string& settings = "") {
    for (const BarCase* c = begin; c != end; ++c)
      EXPECT_EQ(first_bar(c->music, settings), c->bar) << c->music;
  }
};

TEST_F(EventTranslationTest, NotesRestsAndDots) {
  const BarCase cases[] = {
      {"| C4/4", "\"? "},
      {"| G4/2.", "\"R' "},
      {"| r/4..", "V'' "},
      {"| r/8... C4/2", "X'''\"N "},
      {"| C4/1 D4/2 E4/4 F4/8 G4/16", "\"YO$G( "},
      {"| C4/32 D4/64 r/16 r/32 r/64", "\"N:MUV "},
      // A rest with the alternative mark takes dot 5 in front.
      {"| r/4:alt C4/4", "\"V\"? "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, OctaveMarksByTheLeap) {
  const BarCase cases[] = {
      {"| E4/4 C5/4", "\"$.? "},   // a sixth
      {"| E4/4 G4/4", "\"$\\ "},   // a third
      {"| C4/4 G4/4", "\"?\\ "},   // a fifth in one octave
      {"| G4/4 C5/4", "\"\\.? "},  // a fourth across the octave line
      {"| C4/4 D5/4", "\"?.: "},   // more than an octave
      {"| B3/4 C4/4", "_W? "},     // a second across the octave line
      {"| C4/4 C5/4", "\"?.? "},   // an octave
      {"| C2/4 C0/4 C8/4 C1/4", "^?@@?,,?@? "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, AWholeRestMakesTheNextNoteTakeAnOctaveMark) {
  score("music 0\n| C4/1 | r/1 | D4/1 | r/2 E4/2 |");
  const std::vector<std::string> bars = translate();
  EXPECT_EQ(bars[1], "M ");
  EXPECT_EQ(bars[2], "\"Z ");
  EXPECT_EQ(bars[3], "UP ");
}

TEST_F(EventTranslationTest, ChordsAsIntervalsFromTheWrittenNote) {
  const BarCase cases[] = {
      {"| <C5,E4,C4>/4", ".?0- "},
      // More than an octave from the note before it in the chord: an octave mark before the interval.
      {"| <C6,C4>/4", ";?\"- "},
      // Two intervals of one letter an octave apart: the second is marked, not read as a doubled sign.
      {"| <E5,C5,C4>/4", ".$+\"+ "},
      {"| <E5,C5,#C4>/4", ".$+%\"+ "},
      {"| <G4,E4,C4>/2 <A4,F4,C4>/2", "\"R+9S+0 "},
      // The interval is measured from the written note, the semitone rule too: E4 is a sixth below C5.
      {"| <C5,F4,E4>/4", ".?90 "},
      // A unison: the octave interval with the note's octave mark.
      {"| <C5,C5>/4", ".?.- "},
      // The note after a chord is measured from the chord's written note.
      {"| <E5,C5>/2 D5/2", ".P+O "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, ChordsUpwardsInTheBassClef) {
  score("clef 0 bass\nmusic 0\n| <C3,E3,G3>/4 <C3,F3,A3>/4 <B2,D3,G3>/4 C3/4 |");
  EXPECT_EQ(translate()[0], "_?+9?#0W+0? ");
  score("intervals 0 1\nclef 0 bass\nmusic 0\n| <C3,E3,G3>/2 |");
  EXPECT_EQ(translate()[0], "_R+9 ");
}

TEST_F(EventTranslationTest, IntervalRunsAreDoubled) {
  score("music 0\n| <E4,C4>/8 <F4,D4>/8 <G4,E4>/8 <A4,F4>/8 <B4,G4>/8 <C5,A4>/8 <D5,B4>/8 <E5,C5>/8 |");
  EXPECT_EQ(translate()[0], "\"F++GHIJDEF+ ");
}

// A reader puts a doubled interval back into the chords of its run next to the written note: a
// chord that writes an interval before it, or whose next interval lies beyond the octave of the
// written note, keeps the sign and ends the run, downwards and upwards.
TEST_F(EventTranslationTest, ADoubledIntervalStaysWhereAReaderCouldPlaceItTwoWays) {
  struct RunCase {
    const char* settings;
    const char* music;
    std::string bar;
  };
  for (const RunCase& c : {
           RunCase{"", "| <C5,G4,E4>/4 <C5,G4,E4>/4 <E5,G4,C4>/4 <E5,G4,C4>/4", ".?#0?#0$0+$0+ "},
           RunCase{"time 5/4", "| <C5,G4,E4>/4 <C5,G4,E4>/4 <C5,G4,E4>/4 <C5,G4,E4>/4 <E5,G4,C4>/4",
                   ".?##00???#0$0+ "},
           RunCase{"time 6/4",
                   "| <C5,G4,E4>/4 <C5,G4,E4>/4 <C5,G4,E4>/4 <E5,G4,C4>/4 <C5,G4,E4>/4 <C5,G4,E4>/4",
                   ".?#0?#0?#0$0+?#0?#0 "},
           RunCase{"clef 0 bass", "| <C3,E3,A3>/4 <C3,E3,A3>/4 <C3,A3,E4>/4 <C3,A3,E4>/4", "_?+0?+0?0+?0+ "},
           // Intervals within the octave, the larger after the smaller: both run on.
           RunCase{"", "| <C5,A4,E4>/4 <C5,A4,E4>/4 <C5,A4,E4>/4 <C5,A4,E4>/4", ".?++00???+0 "},
       }) {
    EXPECT_EQ(first_bar(c.music, c.settings), c.bar) << c.music;
  }
}

TEST_F(EventTranslationTest, GroupsOfShortNotes) {
  const BarCase cases[] = {
      // Four sixteenths on a beat: the first with its own cell, the others with eighth cells.
      {"| C4/16 D4/16 E4/16 F4/16 G4/4 r/2", "\"YEFG\\U "},
      // A sixteenth rest prevents the group; its cell is the whole rest's, so an octave mark follows.
      {"| C4/16 D4/16 E4/16 r/16 G4/4 r/2", "\"YZ&M\"\\U "},
      {"| C4/16 D4/16 C4/8 r/4 r/2", "\"YZDVU "},
      {"| C4/32 D4/32 E4/32 F4/32 G4/32 A4/32 B4/32 C5/32 r/2.", "\"NEFGRIJDU' "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
  // A chord is one value of a group however many notes it holds: a chord and a note are two
  // values, too few for a group, each written with its own cell.
  const BarCase six_eight[] = {{"| C4/8 D4/8 <E4,C4>/16 F4/16 G4/4.", "\"DE&+=\\' "}};
  expect_first_bars(std::begin(six_eight), std::end(six_eight), "time 6/8");
  const BarCase three_sixteen[] = {{"| <E4,C4>/16. <F4,D4>/16.", "\"&'+='+ "}};
  expect_first_bars(std::begin(three_sixteen), std::end(three_sixteen), "time 3/16");
}

TEST_F(EventTranslationTest, Tuplets) {
  const BarCase cases[] = {
      {"| 3{ C4/8 D4/8 E4/8 } r/2.", "2\"DEFU' "},
      {"| 5{ C4/16 D4/16 E4/16 F4/16 G4/16 } r/2.", "_5'\"YEFGHU' "},
      {"| 3{ <E4,C4>/8 <F4,D4>/8 <G4,E4>/8 } r/2.", "2\"F+G+H+U' "},
      // A triplet of short chords is one group: a chord is one of its three, whatever it holds.
      {"| 3{ <E4,C4>/16 <F4,D4>/16 <G4,E4>/16 } r/4. r/2", "2\"&+G+H+V'U "},
      {"| r/8 3{ <G4,E4,C4>/16 D4/16 <A4,F4,D4>/16 } r/4 r/2", "X2\"(+9EI+9VU "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, FingeringSpreadsOverTheNotesThatFollow) {
  const BarCase cases[] = {
      {"| fing:3 C4/4 D4/4 E4/4", "\"?B:A$ "},
      {"| fing:32 C4/4", "\"?*K "},
      {"| fing:31 C4/8 D4/8 E4/8 F4/8 G4/8", "\"DKE1FLGBHA "},
      // Bits outside the six fingers belong to a damaged event: no fingering, and no end of waiting.
      {"| fing:64 C4/4", "\"? "},
      {"| fing:100 C4/4 D4/4", "\"?: "},
      {"| fing:x C4/4", "\"? "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, AccidentalsArticulationsAndGraceNotes) {
  const BarCase cases[] = {
      {"| #C4/4 bD4/4 nE4/4 xF4/4", "%\"?<:*$%%] "},
      {"| bbG4/4", "<<\"\\ "},
      // Staccato, accent and sharp: placeholder (then the staccato cell), accent, sharp, the note.
      {"| #C4/4:st:acc", "8.8%\"? "},
      {"| C4/4:stis:mezzo:marc:ten:swell", "*'_8;8\"8,8\"? "},
      {"| C4/4:graceslash D4/4", "5\"?: "},
      {"| C4/4:grace D4/4", "\"5\"?: "},
      // The alternative mark before an accidental; with a sharp in force, the dot 5 alone.
      {"| #C4/4:alt", "\"%\"? "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, InForceAccidentalsPrintNothingButTheAlternativeMark) {
  score("music 0\n| #C4/4 C4/4:alt C4/4 |");
  // Bar ordering carries the written sharp to the later C4s as a sharp in force.
  EXPECT_EQ(translate()[0], "%\"?\"?? ");
}

TEST_F(EventTranslationTest, TheArticulationsOfAChordAreWrittenOnce) {
  score("music 0\n| <E4,C4>/4 |");
  // The tenuto of the base note alone is written with the chord's first note.
  model.score.event(0, 0, 1, model.score.count(0, 0, 1)).Flags |= EventFlags::Tenuto;
  EXPECT_EQ(translate()[0], "_8\"$+ ");
}

TEST_F(EventTranslationTest, BarLines) {
  const BarCase cases[] = {
      {"| C4/2 D4/2 bar:dbl", "\"NO<K'  "},
      {"| C4/2 bar:dbl D4/2", "\"N<K'\" \"O "},
      {"| C4/2 D4/2 bar:end", "\"NO<K  "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
}

TEST_F(EventTranslationTest, EndingsAreSeparatedFromWhatFollows) {
  const BarCase cases[] = {
      {"| volta:1 C4/4", "#1\"? "},
      {"| volta:2 r/4 C4/4", "#2'V\"? "},
      // A clef change not shown as a sign, a fingering or a page mark writes no cell: the sign after
      // it is parted from the ending's number all the same ("#12" reads as ending 12).
      {"| volta:1 clef:bass 3{ D4/8 E4/8 D4/8 } C4/4 D4/2", "#1'2\"EFE?O "},
      {"| volta:2 clef:treble r/4 C4/4", "#2'V\"? "},
      {"| volta:1 clef:bass #C4/4", "#1'%\"? "},
      {"| volta:1 fing:3 3{ D4/8 E4/8 D4/8 }", "#1'2\"EBFAE "},
      {"| volta:2 pagemark:2 3{ D4/8 E4/8 D4/8 }", "#2'2\"EFE "},
      {"| volta:1 clef:bass fing:3 sysmark:2 r/4", "#1'V "},
  };
  expect_first_bars(std::begin(cases), std::end(cases));
  // A clef shown as a sign is parted from the ending, and the triplet or rest from the clef.
  const BarCase shown[] = {
      {"| volta:1 clef:bass 3{ D4/8 E4/8 D4/8 } C4/4 D4/2", "#1'>#L'2\"EFE?O "},
      {"| volta:2 clef:bass r/4 C4/4", "#2'>#L'V\"? "},
      {"| volta:1 clef:bass fing:3 pagemark:2 3{ D4/8 E4/8 D4/8 }", "#1'>#L'2\"EBFAE "},
  };
  expect_first_bars(std::begin(shown), std::end(shown), "set Show_Clef_Signs");
  // Nor does an expression whose text is lost (a damaged text index) take the ending's dot 3.
  score("music 0\n| volta:1 !x 3{ D4/8 E4/8 D4/8 } |");
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
    ScoreEvent& e = model.score.event(0, 0, 1, slot);
    if (e.kind_code() == EventKind::Expression) e.GlyphChar = 5000;
  }
  EXPECT_EQ(translate()[0], "#1'2\"EFE ");
}

// Events that write no cell (clef changes not shown as signs, page and system marks; with the clef
// signs shown, the marks alone) put among the opening signs of random bars (endings, clef changes,
// fingerings) leave every bar as it was: they stand between no two signs, so no sign loses the dot 3
// that parts it from the one before.
TEST_F(EventTranslationTest, EventsThatWriteNoCellAmongTheOpeningSignsChangeNoBar) {
  const std::vector<std::string> silent = {"pagemark:2", "sysmark:3", "clef:bass", "clef:treble"};
  const auto opening_sign = [](const std::string& token) {
    return token.starts_with("volta:") || token.starts_with("clef:") || token.starts_with("fing:");
  };
  for (const auto& [settings, kinds] :
       {std::pair{std::string(), silent.size()}, std::pair{std::string("set Show_Clef_Signs"), size_t{2}}}) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      std::mt19937 random(seed);
      const std::string music = random_varied_music(random, 6);
      std::istringstream words(music);
      const std::vector<std::string> tokens{std::istream_iterator<std::string>(words), {}};
      // After a bar line or an opening sign, and never after the last bar line.
      std::string with_silent;
      for (size_t i = 0; i < tokens.size(); ++i) {
        with_silent += tokens[i] + " ";
        const bool opening = tokens[i] == "|" || opening_sign(tokens[i]);
        if (opening && i + 1 < tokens.size() && random() % 2 == 0)
          with_silent += silent[random() % kinds] + " ";
      }
      score(settings + "\nmusic 0\n" + music);
      const std::vector<std::string> plain = translate();
      score(settings + "\nmusic 0\n" + with_silent);
      EXPECT_EQ(translate(), plain) << settings << "\n" << music << "\n" << with_silent;
    }
  }
}

TEST_F(EventTranslationTest, ClefSignsInSectionBySection) {
  score("pages 3\nbars 4\nset Show_Clef_Signs\nformat section\nmusic 0\n| r/1 |");
  for (const auto& [then, bar] :
       {std::pair{ScoreEvent{.Kind = EventKind::Rest, .Beat = 1, .Value = RestValue, .Duration = 14},
                  ">/L'M "},
        std::pair{ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 14}, ">/L\"Y "}}) {
    model.score.count(2, 0, 3) = 0;
    add_event(model.score, 2, 0, 3, ScoreEvent{.Kind = EventKind::Clef, .Value = ClefCode::Treble});
    add_event(model.score, 2, 0, 3, then);
    EXPECT_EQ(translate().at(10), bar);
  }
  // A page's first clef shows only on the first page in this format, never bar over bar.
  EXPECT_EQ(bars()[4], " ");
  model.settings.Braille_Format = 1;
  EXPECT_EQ(translate().at(10), "\"Y ");
}

TEST_F(EventTranslationTest, PrintMarksAreRecordedByBar) {
  score("bars 4\npages 2\nmusic 0\n| pagemark:12 C4/1 | r/1 | r/1 | r/1 | sysmark:3 C4/1 |");
  translate();
  const auto& marks = model.braille_music.PrintMarkTable;
  EXPECT_EQ(marks.upper(), 8);
  EXPECT_EQ(marks(1), (PrintMark{12, 0}));
  EXPECT_EQ(marks(5), (PrintMark{0, 3}));
  EXPECT_EQ(marks(2), PrintMark{});
}

TEST_F(EventTranslationTest, DamagedTextIndexesGiveNoCells) {
  score("music 0\n| !x C4/4 fing:1 D4/4 |");
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
    ScoreEvent& e = model.score.event(0, 0, 1, slot);
    if (e.kind_code() == EventKind::Expression || e.kind_code() == EventKind::Fingering) e.GlyphChar = 5000;
  }
  EXPECT_EQ(translate()[0], "\"?: ");
  EXPECT_TRUE(model.dialogs.messages().empty());
}

}  // namespace
}  // namespace vellora::test
