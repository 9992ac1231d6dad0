// A bar's translation reads from the bar before it only what its start state holds: translated
// again from the start state the translation of the whole score recorded for it, after any other
// bar of the score has left its own state behind, a bar and every bar after it in its stave give
// the braille that translation gave. Each score leaves a different kind of state from one bar to
// the next, so that a value a bar reads from the bar before, left out of the start state, gives
// other braille here.

#include "braille/music/bar_start_state.h"

#include <gtest/gtest.h>

#include <string>

#include "braille/music/bar_translation.h"
#include "braille/music/music_model_fixture.h"

namespace vellora::test {
namespace {

class BarStartStateTest : public MusicModelTest {
 protected:
  // Translates the whole score, keeping each bar's record (start state and braille), then
  // translates each bar again from its record's start after every other bar of its stave, and on
  // to the end of the stave: each bar gives the braille of its record.
  void every_bar_resumes_alike() {
    // The records outlive the translation only where an edit would translate again at once.
    model.settings.Immediate_Translation = true;
    translate();
    const TranslatedBars made = model.braille_music.Translated_Bars;
    const ScoreTables& s = model.score;
    ASSERT_EQ(made.bars.upper(0), s.Last_Page);
    const BrailleMusicContext ctx = model.braille_music_context();
    const int bars = s.Bars_Per_Page();
    const int per_stave = bars * (s.Last_Page + 1);
    const auto page_of = [&](int at) { return static_cast<int16_t>(at / bars); };
    const auto bar_of = [&](int at) { return static_cast<int16_t>(at % bars + 1); };
    for (int16_t stave = 0; stave < s.Staves_Per_System; ++stave) {
      for (int from = 0; from < per_stave; ++from) {
        for (int before = 0; before < per_stave; ++before) {
          if (before == from) continue;
          SCOPED_TRACE("stave " + std::to_string(stave) + " from bar " + std::to_string(from + 1) +
                       " after bar " + std::to_string(before + 1));
          // The state that bar `before` leaves.
          restore_bar_start(made.bars(page_of(before), stave, bar_of(before)).start, model.braille_music,
                            model.layout);
          Build_Braille_Bar(ctx, page_of(before), stave, bar_of(before));
          restore_bar_start(made.bars(page_of(from), stave, bar_of(from)).start, model.braille_music,
                            model.layout);
          for (int at = from; at < per_stave; ++at) {
            Build_Braille_Bar(ctx, page_of(at), stave, bar_of(at));
            ASSERT_EQ(s.Braille_Bars(page_of(at), stave, bar_of(at)),
                      made.bars(page_of(at), stave, bar_of(at)).braille)
                << "bar " << at + 1;
          }
        }
      }
    }
  }
};

TEST_F(BarStartStateTest, EveryBarTranslatedFromItsStartStateGivesTheBrailleOfTheWholeTranslation) {
  const char* scores[] = {
      // The last note before an empty bar, which the first note after it is measured from, spelt C
      // or B sharp: a fourth or fifth after it keeps its octave only within the written octave.
      "music 0\n| E4/2 C4/2 | | F4/1 | A4/2 #B3/2 | | G4/1 |",
      // Fingers still owed at the bar line.
      "music 0\n| C4/2 fing:31 D4/2 | E4/1 | F4/4 G4/4 A4/4 B4/4 | C5/1 |",
      // A second part in accord: the bar after it begins with an octave mark.
      "music 0\n| C4/1 | D4/1 | E4/1 | F4/1 |\nmusic 0 part 1\n| | A4/1 | | |",
      // A double bar line closing a bar: the next note takes an octave mark.
      "music 0\n| C4/1 bar:dbl | D4/1 | E4/2 F4/2 bar:dbl | G4/1 |",
      // Slurs open across bar lines.
      "music 0\n| C4/2 (D4/2 | E4/2 F4/2) | (G4/2 A4/2 | B4/2) C5/2 |",
      // Key, time and clef changes.
      "key 2\nchange 3 time 3/4\nchange 5 key -1\nset Show_Clef_Signs\nmusic 0\n"
      "| C4/1 | D4/2 clef:bass E3/2 | F3/2. | G3/4 clef:treble A4/2 | B4/2. |",
      // Chords with intervals beyond an octave.
      "music 0\n| <C4,E4,G5>/2 <D4,A5>/2 | <E4,G4,C6>/1 | <C3,C5>/2 <F4,A4>/2 | <G3,D5,B5>/1 |",
  };
  for (const char* text : scores) {
    SCOPED_TRACE(text);
    score(text);
    ASSERT_NO_FATAL_FAILURE(every_bar_resumes_alike());
  }
}

// Bars whose last notes were deleted leave the bar after them inside what those notes would have
// closed: a chord, whose notes after the bar line are intervals measured from the chord's notes,
// and a triplet, whose notes after the bar line are counted in it and not grouped as semiquavers.
TEST_F(BarStartStateTest, ABarEndingInsideAChordOrATupletResumesAlike) {
  score("music 0\n| C6/2 <E6,E4>/2 | D4/1 | F4/1 | G4/1 |");
  ScoreEvent& chord_end = model.score.event(0, 0, 1, model.score.count(0, 0, 1));
  ASSERT_EQ(chord_end.kind_code(), EventKind::Note);
  chord_end.Kind = EventKind::ChordNote;
  ASSERT_NO_FATAL_FAILURE(every_bar_resumes_alike());

  score("music 0\n| C4/2. 3{ D4/8 E4/8 F4/8 } | C5/16 D5/16 E5/16 F5/16 G5/4 A5/2 | B4/1 |");
  for (int slot = 1; slot <= model.score.count(0, 0, 1); ++slot) {
    ScoreEvent& mark = model.score.event(0, 0, 1, slot);
    if (mark.kind_code() == EventKind::Tuplet) mark.EntryX = 5;
  }
  ASSERT_NO_FATAL_FAILURE(every_bar_resumes_alike());
}

}  // namespace
}  // namespace vellora::test
