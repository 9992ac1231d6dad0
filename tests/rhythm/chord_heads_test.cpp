#include "rhythm/chord_heads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rhythm_bar.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

using test::C4, test::D4, test::E4, test::F4, test::G4, test::C5, test::E5;

// Where the notes stand: the bar has no clef change.
constexpr TimeInBar kBeatOne{1, 0};

class ChordHeads : public test::RhythmBar, public ::testing::Test {
 protected:
  // Enters the notes (highest first) at one position and sets their heads.
  std::string heads(const std::vector<int16_t>& values, float duration, int16_t stem) {
    std::vector<int16_t> slots;
    for (int16_t value : values) {
      add({value, duration});
      slots.push_back(static_cast<int16_t>(count()));
    }
    set_chord_heads(t.context(), slots, kBeatOne, stem);
    std::string glyphs;
    for (int16_t slot : slots) glyphs += static_cast<char>(at(slot).GlyphChar);
    return glyphs;
  }
};

TEST_F(ChordHeads, TheStemEndCarriesTheFullGlyphAndSecondsTakeDisplacedHeads) {
  struct Case {
    std::vector<int16_t> values;  // highest first
    float duration;
    int16_t stem;
    std::string glyphs;
  };
  using ChordStem::Down;
  using ChordStem::Up;
  const std::vector<Case> cases = {
      {{E4}, 10, Up, "C"},
      {{E4}, 10, Down, "c"},
      {{E4}, 8, Down, "q"},
      // A second: the upper note leaves the stem, the lower one carries stem and flags.
      {{E4, D4}, 10, Up, "iC"},
      {{E4, D4}, 8, Up, "iQ"},
      {{F4, E4, D4}, 10, Up, "CiC"},  // after a displaced head the next note is not compared
      {{E4, D4}, 12, Up, "eM"},
      {{E4, D4}, 14, Up, "z$"},
      {{E4, D4}, 10, Down, "kc"},
      {{E4, D4}, 8, Down, "kq"},
      {{E4, D4}, 12, Down, "mf"},
      {{E4, D4}, 14, Down, "$z"},
      {{G4, E4, D4}, 10, Down, "ckc"},
      {{G4, E4, D4}, 12, Down, "mfm"},
      // Dotted crotchets are never displaced.
      {{E4, D4}, 11, Up, "CC"},
      {{E4, D4}, 11, Down, "cc"},
      // Only the stem end shows the flag.
      {{G4, E4, C4}, 8, Up, "QCC"},
      {{G4, E4, C4}, 8, Down, "ccq"},
      // The chord's direction wins over the height of a note without a part.
      {{E5, C5}, 8, Up, "QC"},
      {{E4, C4}, 8, Down, "cq"},
      {{E4}, 10, ChordStem::None, "C"},
  };
  for (const Case& c : cases) {
    t.score.count(0, 0, 2) = 0;
    EXPECT_EQ(heads(c.values, c.duration, c.stem), c.glyphs) << c.glyphs;
  }
}

TEST_F(ChordHeads, EveryNoteTakesTheHeightOfItsOwnGlyphAndKeepsItsStaffPosition) {
  heads({E4, D4}, 10, ChordStem::Up);
  EXPECT_EQ(at(1).GlyphY, 900 - 640);
  EXPECT_EQ(at(2).GlyphY, 950 - 640);
  EXPECT_EQ(at(1).StaffY, 900);
  EXPECT_EQ(at(2).StaffY, 950);

  t.score.count(0, 0, 2) = 0;
  heads({E4, D4}, 10, ChordStem::Down);
  EXPECT_EQ(at(1).GlyphY, 900 - 350);
  EXPECT_EQ(at(2).GlyphY, 950 - 350);
}

TEST_F(ChordHeads, TheRegistersItBorrowsAreGivenBackAndAStaleGraceFlagIsNotRead) {
  add({E4, 8});
  add({C4, 8});
  t.tool.Duration_Code = 12;
  t.tool.Current_Part = 2;
  t.reg.pending.Flags = EventFlags::Grace | EventFlags::Staccato;  // left by the event being entered
  set_chord_heads(t.context(), {1, 2}, kBeatOne, ChordStem::Down);
  EXPECT_EQ(at(1).GlyphChar, 'c');
  EXPECT_EQ(at(2).GlyphChar, 'q');
  EXPECT_EQ(at(2).GlyphY, 1000 - 350) << "placed as the stem-down glyph it is";
  EXPECT_EQ(t.tool.Duration_Code, 12);
  EXPECT_EQ(t.tool.Current_Part, 2);
  EXPECT_EQ(t.reg.pending.Flags, EventFlags::Grace | EventFlags::Staccato);

  // A grace chord's own flag keeps its stem up.
  t.score.count(0, 0, 2) = 0;
  add({E4, 4, EventKind::ChordNote, 1, 0, 0, EventFlags::Grace});
  add({C4, 4, EventKind::Note, 1, 0, 0, EventFlags::Grace});
  t.reg.pending.Flags = 0;
  set_chord_heads(t.context(), {1, 2}, kBeatOne, ChordStem::Up);
  EXPECT_EQ(at(1).GlyphChar, 'D');
  EXPECT_EQ(at(2).GlyphChar, 'C');
}

// The stem points the way asked at the height where the head is drawn: the note's pitch under the
// clef, whatever StaffY it carries (a damaged file's E4 at the height of a higher note). Ordered again
// by the stem its own character shows, as a load orders it, it keeps that character.
TEST_F(ChordHeads, TheStemFollowsTheHeightOfTheHeadNotADifferentStaffY) {
  for (const int16_t stem : {ChordStem::Up, ChordStem::Down}) {
    SCOPED_TRACE(stem);
    t.score.count(0, 0, 2) = 0;
    add_other(
        {.Kind = EventKind::Note, .Beat = 1, .Value = E4, .Duration = 8, .GlyphChar = 'Q', .StaffY = 500});
    set_chord_heads(t.context(), {1}, kBeatOne, stem);
    const char expected = stem == ChordStem::Up ? 'Q' : 'q';
    EXPECT_EQ(at(1).GlyphChar, expected);
    EXPECT_EQ(at(1).GlyphY, stem == ChordStem::Up ? 900 - 640 : 900 - 350);
    set_chord_heads(t.context(), {1}, kBeatOne, chord_stem_of_glyph(at(1).GlyphChar, ChordStem::None));
    EXPECT_EQ(at(1).GlyphChar, expected);
  }
}

// A note of a length that has no character of its own (a file may hold any length) keeps its own
// glyph, never the one the note before it left in the registers, and stands at the height of its
// staff position for the chord's stem, as a note of a known length does there: a load orders every
// chord, and the score it saves must load the same.
TEST_F(ChordHeads, ANoteOfNoKnownLengthKeepsItsOwnGlyph) {
  const struct {
    int16_t stem;
    int32_t glyph_y;
  } cases[] = {{ChordStem::Up, 900 - 640}, {ChordStem::Down, 900 - 350}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    t.score.count(0, 0, 2) = 0;
    add_other({.Kind = EventKind::Note,
               .Beat = 1,
               .Value = E4,
               .Duration = 174,
               .GlyphY = 450,
               .GlyphChar = 'l',
               .StaffY = 900});
    t.reg.pending.GlyphChar = 'c';  // left by the note before
    t.reg.pending.GlyphY = 123;
    set_chord_heads(t.context(), {1}, kBeatOne, c.stem);
    EXPECT_EQ(at(1).GlyphChar, 'l');
    EXPECT_EQ(at(1).GlyphY, c.glyph_y);
    EXPECT_EQ(at(1).StaffY, 900);
    // Ordered again, as the load of its saved score orders it, it stays.
    set_chord_heads(t.context(), {1}, kBeatOne, c.stem);
    EXPECT_EQ(at(1).GlyphChar, 'l');
    EXPECT_EQ(at(1).GlyphY, c.glyph_y);
  }
}

TEST(ChordStemOfGlyph, CapitalsPointUpSmallLettersDownAndHeadsBesideAStemTellTheirSide) {
  struct Case {
    char glyph;
    int16_t before;
    int16_t stem;
  };
  const std::vector<Case> cases = {
      {'Q', 0, ChordStem::Up},
      {'$', 2, ChordStem::Up},
      {'\'', 0, ChordStem::Up},
      {'q', 0, ChordStem::Down},
      {'y', 1, ChordStem::Down},
      {'k', 1, ChordStem::Down},
      {'l', 1, ChordStem::Down},
      {'f', 1, ChordStem::Down},
      {'i', 2, ChordStem::Up},
      {'e', 2, ChordStem::Up},
      {'j', 2, ChordStem::Up},
      {'a', 2, 2},
      {'z', 1, 1},
      {'z', 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(chord_stem_of_glyph(c.glyph, c.before), c.stem) << c.glyph;
}

}  // namespace
}  // namespace vellora
