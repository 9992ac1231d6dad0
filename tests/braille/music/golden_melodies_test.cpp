// Short melodies in several keys and times, with their braille music checked by hand against the
// braille music code: note values, octave marks by the leap, chords as intervals, ties, slurs,
// tuplets, groups of short notes, dynamics and hairpins, articulations and fingering.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braille/music/music_model_fixture.h"

namespace vellora::test {
namespace {

// Runs a table of small scores through the whole translation and compares the cells bar by bar.
// Each entry pairs a score in the test notation with its expected braille; score() takes the text,
// translate() then returns the bars, and the two lists are matched by position. Since the melodies
// run over several bars, the strings also fix what carries across a bar line: in the C major tune,
// A4 opens bar 2 without an octave mark, being one step above the G4 before it.
struct Melody {
  const char* name;
  const char* score;
  // Expected cells from bar 1 on, each string ending in a blank; a bar without a string here is
  // not compared.
  std::vector<std::string> bars;
};

class GoldenMelodiesTest : public MusicModelTest {};

TEST_F(GoldenMelodiesTest, Melodies) {
  // In the D minor entry the dynamic f stands where the hairpin's end sign would, so no ">3" is
  // expected.
  const Melody melodies[] = {
      {"C major, 4/4, quarters and halves",
       "music 0\n| C4/4 C4/4 G4/4 G4/4 | A4/4 A4/4 G4/2 | F4/4 F4/4 E4/4 E4/4 | D4/4 D4/4 C4/2 |",
       {"\"??\\\\ ", "[[R ", "]]$$ ", "::N "}},
      {"G major, 3/4, dotted notes, an accidental and a tie over the bar line",
       "key 1\ntime 3/4\nmusic 0\n| G4/4 B4/8 A4/8 G4/4 | D5/2 C5/8 B4/8 | A4/4. B4/8 #C5/4 | D5/2.~ | D5/4 "
       "r/4 r/4 |",
       {"\"\\JI\\ ", ".ODJ ", "['J%? ", "O'`C ", ":VV "}},
      {"F major, 6/8, a short slur and leaps of a fifth",
       "key -1\ntime 6/8\nmusic 0\n| (C5/8 A4/8 F4/8) C5/4 A4/8 | B4/4. A4/4. | G4/8 A4/8 B4/8 C5/4. | F4/2. "
       "|",
       {".DCICG.?I ", "W'[' ", "HIJ?' ", "\"Q' "}},
      {"C major, bass clef, chords written upwards",
       "clef 0 bass\nmusic 0\n| <C3,E3,G3>/2 <B2,D3,G3>/2 | <C3,E3,G3>/1 |",
       {"_N+9T+0 ", "Y+9 "}},
      {"D minor, 2/4, dynamics, a hairpin ended by a dynamic, a sixteenth group, a triplet",
       "key -1\ntime 2/4\nmusic 0\n"
       "| !p D4/8 E4/8 F4/8 G4/8 | cresc{ A4/16 B4/16 C5/16 D5/16 }cresc !f E5/4 | 3{ D5/8 C5/8 B4/8 } A4/4 "
       "| #C5/4 D5/4 |",
       {expression(">p") + "\"EFGH ", expression(">C") + "\"!JDE" + expression(">f") + ".$ ", "2EDJ[ ",
        "%?: "}},
      {"E-flat major, common time, four staccato notes and an accent",
       "key -3\ntime C\nmusic 0\n| E4/8:st F4/8:st G4/8:st A4/8:st B4/4:acc G4/4 | E4/1 |",
       {"88\"FGH8I.8W\\ ", "& "}},
      {"3/2, wide leaps and a whole-bar rest",
       "time 3/2\nmusic 0\n| C4/2 C5/2 G5/2 | r/1. | A3/2 E4/2 C5/2 |",
       {"\"N.NR ", "M' ", "_S\"P.N "}},
      {"fingering", "music 0\n| fing:1 C4/4 fing:2 D4/4 fing:4 E4/4 fing:1 F4/4 |", {"\"?A:B$L]A "}},
      {"two parts of one stave in accord, with the octave mark of the next bar",
       "time 3/4\nmusic 0 part 1\n| E5/4 D5/4 C5/4 | B4/2. |\nmusic 0 part 2\n| C4/2. | G3/2. |",
       {".$:?<>\"N' ", "\"T'<>_R' "}},
  };
  for (const Melody& m : melodies) {
    score(m.score);
    const std::vector<std::string> bars = translate();
    // at() throws if fewer bars came back than expected, which fails the test instead of reading
    // past the end.
    for (size_t i = 0; i < m.bars.size(); ++i)
      EXPECT_EQ(bars.at(i), m.bars[i]) << m.name << ", bar " << i + 1;
  }
}

}  // namespace
}  // namespace vellora::test
