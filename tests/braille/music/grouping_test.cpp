// The look-ahead that decides braille groups of short notes.

#include <gtest/gtest.h>

#include <string>

#include "braille/music/braille_trans.h"
#include "braille/music/music_model_fixture.h"

namespace vellora::test {
namespace {

class GroupingTest : public MusicModelTest {
 protected:
  // Group_Notes_Left for the first note of `part` in bar 2 of a score whose bar 1 is empty.
  int group(const std::string& settings, const std::string& bar2, int part = 0, int tuplet_left = 0) {
    std::string text = settings + "\nmusic 0 part " + std::to_string(part) + "\n| r/1 | " + bar2 + "\n";
    score(text);
    return group_at_first(part, tuplet_left);
  }

  int group_at_first(int part, int tuplet_left) {
    const ScoreTables& s = model.score;
    for (int slot = 1; slot <= s.count(0, 0, 2); ++slot) {
      const ScoreEvent& e = s.event(0, 0, 2, slot);
      const int kind = e.kind_code();
      if (e.part() != part || (kind != EventKind::Note && kind != EventKind::ChordNote)) continue;
      int16_t numerator = 4;
      int16_t denominator = 4;
      const int32_t word = s.Bar_Table(2).TimeSig;
      numerator = static_cast<int16_t>(word & 255);
      denominator = static_cast<int16_t>(word >> 8);
      model.layout.Time_Sig_Num = numerator;
      model.layout.Time_Sig_Den = denominator;
      model.reg.Work_Part = static_cast<int16_t>(part);
      model.braille_music.Event_Duration = e.Duration;
      model.braille_music.Tuplet_Notes_Left = static_cast<int16_t>(tuplet_left);
      model.braille_music.Group_Notes_Left = 0;
      Braille_Check_Grouping(model.braille_music_context(), e, 0, 0, 2, static_cast<int16_t>(slot));
      return model.braille_music.Group_Notes_Left;
    }
    ADD_FAILURE() << "no note of part " << part << " in bar 2";
    return -1;
  }
};

TEST_F(GroupingTest, GroupsAndTheirEnds) {
  struct Case {
    const char* settings;
    const char* bar;
    int group;
  };
  const Case cases[] = {
      {"", "C4/16 D4/16 E4/16 F4/16 G4/4 r/2", 3},
      {"", "C4/16 D4/16 E4/16 r/16 G4/4 r/2", 0},
      // The first note after the beat is an eighth: no group.
      {"", "C4/16 D4/16 E4/16 F4/16 G4/8 r/8 r/2", 0},
      {"", "C4/16 D4/16 C4/8 r/4 r/2", 0},
      {"time 6/8", "C4/16 D4/16 E4/16 F4/16 G4/16 A4/16 r/4.", 5},
      {"time 3/16", "C4/16 D4/16 E4/16", 2},
      // Hairpins, texts and fingering between the notes are passed over.
      {"", "C4/16 cresc{ D4/16 !p E4/16 fing:1 F4/16 G4/4 r/2", 3},
      // A clef change directly after the first note: no group.
      {"", "C4/16 clef:bass D4/16 E4/16 F4/16 G4/4 r/2", 0},
      // A grace note among them prevents it.
      {"", "C4/16 D4/16:grace D4/16 E4/16 F4/16 r/4 r/2", 0},
      // Thirty-seconds: four to a group in 4/4.
      {"", "C4/32 D4/32 E4/32 F4/32 G4/32 A4/32 B4/32 C5/32 r/2.", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(group(c.settings, c.bar), c.group) << c.settings << " " << c.bar;
}

TEST_F(GroupingTest, ChordNotesCountAndRaiseTheSize) {
  EXPECT_EQ(group("", "<E4,C4>/16 <F4,D4>/16 G4/16 A4/16 r/4 r/2"), 5);
}

TEST_F(GroupingTest, InsideATupletTheRestOfTheTupletMakesTheGroup) {
  EXPECT_EQ(group("", "3{ C4/16 D4/16 E4/16 } r/4. C4/2", 0, 2), 2);
}

// A chord is one member of a group and of a tuplet, however many notes it holds: the group counts
// all its notes, which the notes written after the first count down.
TEST_F(GroupingTest, AChordIsOneMemberOfItsTupletAndItsGroup) {
  // The rest of a triplet of chords: every note after the first chord's first.
  EXPECT_EQ(group("", "3{ <E4,C4>/16 <F4,D4>/16 <G4,E4>/16 } r/4. C4/2", 0, 2), 5);
  EXPECT_EQ(group("", "3{ <G4,E4,C4>/16 D4/16 <A4,F4,D4>/16 } r/4. C4/2", 0, 2), 6);
  // A tuplet met after the first note: the group takes as many of its chords as of its notes.
  EXPECT_EQ(group("", "C4/16 3{ D4/16 E4/16 F4/16 } G4/16 r/4 r/2"), 2);
  EXPECT_EQ(group("", "C4/16 3{ <F4,D4>/16 <G4,E4>/16 <A4,F4>/16 } G4/16 r/4 r/2"), 4);
  // Two members, a chord and a note, end a beat of 6/8: a group of two is none.
  EXPECT_EQ(group("time 6/8", "r/8 r/8 <E4,C4>/16 D4/16 C4/4."), 0);
  EXPECT_EQ(group("time 6/8", "r/8 <E4,C4>/16 D4/16 E4/16 F4/16 C4/4."), 4);
  // Dotted sixteenths have no size of their own: three members at least, two chords are not.
  EXPECT_EQ(group("time 3/16", "<E4,C4>/16. <F4,D4>/16."), 0);
}

TEST_F(GroupingTest, TwoPartsMovingTogetherMakeNoGroup) {
  score(
      "music 0 part 1\n| r/1 | C5/16 D5/16 E5/16 F5/16 r/4 r/2 |\n"
      "music 0 part 2\n| r/1 | C4/16 D4/16 E4/16 F4/16 r/4 r/2 |");
  EXPECT_EQ(group_at_first(1, 0), 0);
  EXPECT_EQ(group_at_first(2, 0), 0);
}

}  // namespace
}  // namespace vellora::test
