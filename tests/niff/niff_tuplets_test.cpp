#include "niff/niff_tuplets.h"

#include <gtest/gtest.h>

#include "niff/niff_marks_fixture.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

using test::NiffMarksTest;

// Characters of stem-up heads are capitals (below 96), of stem-down heads lower case.
constexpr int32_t kStemUp = 'W';
constexpr int32_t kStemDown = 'w';

class NiffTuplets : public NiffMarksTest {
 protected:
  NiffTuplets() {
    score(1, 10);
    at(0, 0, 2, 1, 0);
    reg.Clef_In_Force = ClefCode::Treble;
    model.layout.Time_Sig_Den = 4;
    describe(4, 3, 0);
  }

  // Tuplet `id` of `notes` notes, open in part `part`.
  void describe(int16_t id, int16_t notes, int part) {
    auto& table = model.niff.tags.NIFF_Tuplet_Table;
    if (table.upper() < id) table.redim_preserve({id});
    table(id) = notes;
    model.niff.NIFF_Part_Tuplets.at(static_cast<size_t>(part)).TupletId = id;
  }

  void member(int beat, int tick, int value, int32_t glyph = kStemUp, int part = 0) {
    ScoreEvent& e = note(0, 0, 2, beat, tick, value, part);
    e.Flags |= EventFlags::TupletMember;
    e.GlyphChar = glyph;
  }
};

TEST_F(NiffTuplets, TheSpanOfTheGroupGivesItsDuration) {
  struct Case {
    std::vector<std::array<int, 2>> times;
    float duration;
  };
  const std::vector<Case> cases = {
      {{{1, 0}, {1, 21}, {1, 43}}, 10},  // quavers: one beat
      {{{1, 0}, {1, 11}, {1, 21}}, 8},   // semiquavers: half a beat
      {{{1, 0}, {1, 43}, {2, 21}}, 12},  // crotchets: two beats
  };
  for (const Case& c : cases) {
    score(1, 10);
    for (const auto& [beat, tick] : c.times) member(beat, tick, 67);
    const auto mark = niff_tuplet_mark(model.niff_context(), 0);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->duration, c.duration) << c.times[2][0] << ":" << c.times[2][1];
    EXPECT_EQ(mark->beat, 1);
    EXPECT_EQ(mark->tick, 0);
    EXPECT_EQ(mark->notes, 3);
  }
}

TEST_F(NiffTuplets, TheNumberStandsOnTheSideOfMostStems) {
  // Most stems up: above the highest note (C5, y 650), 1100 higher, in lower case.
  member(1, 0, 60);
  member(1, 21, 72);
  member(1, 43, 67, kStemDown);
  auto mark = niff_tuplet_mark(model.niff_context(), 0);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->glyph, 'g');
  EXPECT_EQ(mark->glyph_y, 650 - 1100);
  EXPECT_EQ(mark->staff_y, 650 - 1100 + 700);

  // Most stems down, or as many down as up: below the lowest note (C4, y 1000), at most 700.
  for (const bool tie : {false, true}) {
    score(1, 10);
    member(1, 0, 60, kStemDown);
    member(1, 21, 72, tie ? kStemUp : kStemDown);
    member(1, 43, 67);
    if (tie) describe(4, 4, 0);
    if (tie) member(1, 50, 62, kStemDown);
    mark = niff_tuplet_mark(model.niff_context(), 0);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(mark->glyph, tie ? 'I' : 'G');
    EXPECT_EQ(mark->glyph_y, 700);
    EXPECT_EQ(mark->staff_y, 1400);
  }

  // High notes below the number: it never stands higher than -600.
  score(1, 10);
  describe(4, 3, 0);
  for (int tick : {0, 21, 43}) member(1, tick, 96);
  mark = niff_tuplet_mark(model.niff_context(), 0);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->glyph_y, -600);
}

TEST_F(NiffTuplets, OtherPartsAndEventsAreNoMembers) {
  describe(6, 3, 2);
  member(1, 0, 64, kStemUp, 2);
  member(1, 0, 48, kStemUp, 1);  // a member of the upper part's own group
  test::add_event(model.score, 0, 0, 2, ScoreEvent{.Kind = EventKind::Expression, .Beat = 1, .Ticks = 10});
  member(1, 21, 65, kStemUp, 2);
  member(1, 43, 67, kStemUp, 2);
  const auto mark = niff_tuplet_mark(model.niff_context(), 2);
  ASSERT_TRUE(mark.has_value());
  // The walk from the first member ends at the other part's member: only one member counted, which
  // has no number (the character 0, in lower case 32).
  EXPECT_EQ(mark->glyph, 32);
  EXPECT_EQ(mark->duration, 10);
  EXPECT_EQ(mark->notes, 3);
}

TEST_F(NiffTuplets, AGroupOfOneNoteFillsNoSpan) {
  describe(1, 1, 1);
  member(2, 0, 67, kStemUp, 1);
  const auto mark = niff_tuplet_mark(model.niff_context(), 1);
  ASSERT_TRUE(mark.has_value());
  EXPECT_EQ(mark->duration, 10);
  EXPECT_EQ(mark->glyph, 32);
  EXPECT_EQ(mark->beat, 2);
}

TEST_F(NiffTuplets, NoMarkWithoutTheWholeGroupInTheBar) {
  member(1, 0, 67);
  member(1, 21, 67);
  EXPECT_FALSE(niff_tuplet_mark(model.niff_context(), 0).has_value());  // the first note is in the bar before

  member(1, 43, 67);
  describe(9, 3, 0);  // a group never described
  model.niff.tags.NIFF_Tuplet_Table(9) = 0;
  EXPECT_FALSE(niff_tuplet_mark(model.niff_context(), 0).has_value());
  model.niff.NIFF_Part_Tuplets[0].TupletId = 40;  // beyond the table
  EXPECT_FALSE(niff_tuplet_mark(model.niff_context(), 0).has_value());
  model.niff.NIFF_Part_Tuplets[0].TupletId = -3;
  EXPECT_FALSE(niff_tuplet_mark(model.niff_context(), 0).has_value());
}

TEST_F(NiffTuplets, NumberGlyphsByMembers) {
  for (int members = 2; members <= 10; ++members) {
    score(1, 10);
    describe(4, static_cast<int16_t>(members), 0);
    for (int i = 0; i < members; ++i) member(1, i * 6, 67, kStemDown);
    const auto mark = niff_tuplet_mark(model.niff_context(), 0);
    ASSERT_TRUE(mark.has_value());
    const int32_t expected = members <= 9 ? MusicFontGlyph::SmallDigits[static_cast<size_t>(members)] : 0;
    EXPECT_EQ(mark->glyph, expected) << members;
  }
}

}  // namespace
}  // namespace vellora
