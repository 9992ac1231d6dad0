#include "rhythm/tuplet_marking.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "rhythm/span_model_fixture.h"
#include "support/pitch_names.h"

namespace vellora {
namespace {

constexpr float kBetween = 7;  // the import's code between semiquaver and quaver
// E4: y 900, stem up; D5: y 600, stem down.
using test::E4, test::D5;
constexpr int32_t kMember = EventFlags::TupletMember;

using Timed = std::tuple<int, int, float, int32_t>;  // beat, tick, duration, flags

class MarkingTuplets : public test::SpanModelTest {
 protected:
  MarkingTuplets() { model.tool.Tuplet_Shift = false; }

  // Notes of one part at the given ticks of a beat; those of the lower part have their stems down.
  void beat_of(int beat, const std::vector<int>& ticks, int part = 2, int16_t value = D5,
               float duration = kBetween, int stave = 0, int b = kBar) {
    for (const int tick : ticks) entered(beat, tick, value, duration, part, EventKind::Note, stave, b);
  }
  void run() {
    reg.Current_Page = 0;
    reg.Current_Stave = 1;
    reg.Current_Bar = 7;
    reg.pending.Beat = 3;
    reg.pending.Ticks = 16;
    model.tool.Current_Part = 0;
    model.tool.Duration_Code = DurationCode::Minim;
    Notation_Mark_Tuplets(model.context());
  }
  std::vector<Timed> timed(int stave = 0, int b = kBar) const {
    std::vector<Timed> all;
    for (int i = 1; i <= score.count(0, stave, b); ++i) {
      const ScoreEvent& e = at(i, stave, b);
      if (e.Kind != EventKind::Tuplet)
        all.emplace_back(e.Beat, e.Ticks, e.Duration, e.Flags & ~EventFlags::Part);
    }
    return all;
  }
  std::vector<ScoreEvent> marks(int stave = 0, int b = kBar) const {
    std::vector<ScoreEvent> found;
    for (int i = 1; i <= score.count(0, stave, b); ++i)
      if (at(i, stave, b).Kind == EventKind::Tuplet) found.push_back(at(i, stave, b));
    return found;
  }
};

TEST_F(MarkingTuplets, ThreeNotesOfABeatBecomeATripletWithANumberedMarkAtTheEndOfTheBar) {
  beat_of(2, {0, 22, 42});
  run();
  EXPECT_EQ(timed(),
            (std::vector<Timed>{{2, 0, 8.0f, kMember}, {2, 21, 8.0f, kMember}, {2, 43, 8.0f, kMember}}));
  ASSERT_EQ(score.count(0, 0, kBar), 4);
  const ScoreEvent& m = at(4);
  // Stems down: 500 below D5 (y 600), in capitals; the mark takes the next event id.
  EXPECT_EQ(std::make_tuple(m.Kind, m.Beat, m.Ticks, m.Value, m.Duration, m.Flags, m.EntryX, m.GlyphY,
                            m.GlyphChar, m.StaffY, m.EventId),
            std::make_tuple(EventKind::Tuplet, 2, 0, 0, 10.0f, 2, 3, 400, 'G', 1100, 4));
  EXPECT_EQ(score.Event_Locator(4), (EventLocation{0, 0, kBar, 4}));
  EXPECT_EQ(score.Last_Event_Id, 4);
  EXPECT_EQ(at(1).GlyphChar, 'q');  // the quaver's own glyph, stem kept down
  // The registers it walked with are given back; the cursor's beat and tick it never moved.
  EXPECT_EQ(std::make_tuple(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, model.tool.Current_Part,
                            model.tool.Duration_Code, reg.pending.Beat, reg.pending.Ticks),
            std::make_tuple(0, 1, 7, 0, DurationCode::Minim, 3, 16));
  EXPECT_TRUE(model.dialogs.asked().empty());
}

struct TickCase {
  std::vector<int> before;
  std::vector<int> after;
  float duration;
  char glyph;
};
class MarkingTupletTicks : public MarkingTuplets, public ::testing::WithParamInterface<TickCase> {};

TEST_P(MarkingTupletTicks, PositionsAreSpreadEvenlyOverTheBeat) {
  const TickCase& c = GetParam();
  beat_of(3, c.before);
  run();
  std::vector<Timed> expected;
  for (const int tick : c.after) expected.emplace_back(3, tick, c.duration, kMember);
  EXPECT_EQ(timed(), expected);
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(marks()[0].GlyphChar, c.glyph);
}

INSTANTIATE_TEST_SUITE_P(
    TickTables, MarkingTupletTicks,
    ::testing::Values(TickCase{{0, 20, 40}, {0, 21, 43}, 8, 'G'},
                      TickCase{{0, 15, 30, 45}, {0, 16, 32, 48}, 6, 'I'},
                      TickCase{{0, 12, 24, 36, 48}, {0, 13, 26, 38, 51}, 6, 'J'},
                      TickCase{{0, 10, 20, 30, 40, 50}, {0, 11, 21, 32, 43, 53}, 6, 'K'},
                      TickCase{{0, 9, 18, 27, 36, 45, 54}, {0, 9, 18, 27, 37, 46, 55}, 6, 'L'},
                      TickCase{{0, 8, 16, 24, 32, 40, 48, 56}, {0, 8, 16, 24, 32, 40, 48, 56}, 4, 'O'}));

// Notes of the triplet class that do not stand where a tuplet over the beat puts them (from the
// middle of a beat; three a quarter of a beat apart, as dotted semiquavers stand) are no tuplet:
// as one they would run past their beat or leave it short, and the bar would not add up.
TEST_F(MarkingTuplets, AGroupNotSpreadOverItsBeatIsNoTuplet) {
  beat_of(2, {32, 40, 48, 56});
  beat_of(3, {0, 16, 32});
  run();
  EXPECT_EQ(timed(), (std::vector<Timed>{{2, 32, 7.0f, 0},
                                         {2, 40, 7.0f, 0},
                                         {2, 48, 7.0f, 0},
                                         {2, 56, 7.0f, 0},
                                         {3, 0, 7.0f, 0},
                                         {3, 16, 7.0f, 0},
                                         {3, 32, 7.0f, 0}}));
  EXPECT_TRUE(marks().empty());
}

TEST_F(MarkingTuplets, AChordTakesOnePositionAndCountsItsChordNotesInItsOwnGroupOnly) {
  entered(1, 0, 79, kBetween, 2, EventKind::ChordNote);
  entered(1, 0, 77, kBetween, 2, EventKind::ChordNote);
  entered(1, 0, D5, kBetween, 2);
  beat_of(1, {22, 42});
  beat_of(2, {0, 22, 42}, 1, E4);  // the upper part's stems up: the number above E4 (y 900)
  run();
  EXPECT_EQ(timed(), (std::vector<Timed>{{1, 0, 8.0f, kMember},
                                         {1, 0, 8.0f, kMember},
                                         {1, 0, 8.0f, kMember},
                                         {1, 21, 8.0f, kMember},
                                         {1, 43, 8.0f, kMember},
                                         {2, 0, 8.0f, kMember},
                                         {2, 21, 8.0f, kMember},
                                         {2, 43, 8.0f, kMember}}));
  const std::vector<ScoreEvent> m = marks();
  ASSERT_EQ(m.size(), 2u);
  // The upper part is marked first.
  EXPECT_EQ(std::make_tuple(m[0].Beat, m[0].EntryX, m[0].Value, m[0].GlyphChar, m[0].StaffY),
            std::make_tuple(2, 3, 0, 'g', 500));
  EXPECT_EQ(std::make_tuple(m[1].Beat, m[1].EntryX, m[1].Value, m[1].GlyphChar),
            std::make_tuple(1, 5, 2, 'G'));
}

TEST_F(MarkingTuplets, BeatsOutsideThreeToEightPositionsAndNotesOfOtherValuesAreLeft) {
  beat_of(1, {0, 32});                             // two positions
  beat_of(2, {0, 7, 14, 21, 28, 35, 42, 49, 56});  // nine
  beat_of(3, {0, 21}, 0);                          // two of no part and one of the upper part
  beat_of(3, {42}, 1);
  beat_of(4, {0, 21, 42}, 1, D5, DurationCode::Quav);
  const std::vector<Timed> before = timed();
  run();
  EXPECT_EQ(timed(), before);
  EXPECT_TRUE(marks().empty());
}

TEST_F(MarkingTuplets, AnyQualifyingEventAfterEightPositionsLeavesTheBeat) {
  beat_of(2, {0, 8, 16, 24, 32, 40, 48, 56});
  entered(2, 56, 77, kBetween, 2, EventKind::ChordNote);  // shares the eighth position
  run();
  EXPECT_TRUE(marks().empty());
}

TEST_F(MarkingTuplets, ThePartsAreGroupedApartAndOtherValuesInTheBeatDoNotCount) {
  beat_of(1, {0, 22, 42}, 1);
  beat_of(1, {0, 16, 32, 48}, 2, E4);
  beat_of(1, {10}, 1, D5, DurationCode::SQuav);
  run();
  const std::vector<ScoreEvent> m = marks();
  ASSERT_EQ(m.size(), 2u);
  // The upper part's stems go up: above D5 (y 600); the lower part's down: below E4 (y 900).
  EXPECT_EQ(std::make_tuple(m[0].Flags, m[0].EntryX, m[0].GlyphChar, m[0].StaffY),
            std::make_tuple(1, 3, 'g', 200));
  EXPECT_EQ(std::make_tuple(m[1].Flags, m[1].EntryX, m[1].GlyphChar, m[1].StaffY),
            std::make_tuple(2, 4, 'I', 1400));
  EXPECT_EQ(std::make_tuple(at(8).Ticks, at(8).Duration, at(8).Flags), std::make_tuple(10, 6.0f, 1));
}

TEST_F(MarkingTuplets, ASingleLineOfNoPartIsGroupedByItselfLikeAPart) {
  // As the import leaves a lone melody: no part bits; the upper part has a triplet of its own.
  beat_of(1, {0, 22, 42}, 0, E4);
  beat_of(1, {0, 22, 42}, 1, D5);
  run();
  EXPECT_EQ(timed(), (std::vector<Timed>{{1, 0, 8.0f, kMember},
                                         {1, 21, 8.0f, kMember},
                                         {1, 43, 8.0f, kMember},
                                         {1, 0, 8.0f, kMember},
                                         {1, 21, 8.0f, kMember},
                                         {1, 43, 8.0f, kMember}}));
  const std::vector<ScoreEvent> m = marks();
  ASSERT_EQ(m.size(), 2u);
  // Each mark carries its group's part and counts its own three members only.
  EXPECT_EQ(
      std::make_tuple(m[0].Flags & EventFlags::Part, m[0].Beat, m[0].Ticks, m[0].EntryX, m[0].GlyphChar),
      std::make_tuple(0, 1, 0, 3, 'g'));
  EXPECT_EQ(std::make_tuple(m[1].Flags & EventFlags::Part, m[1].EntryX), std::make_tuple(1, 3));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(at(slot).part(), 0);
  EXPECT_EQ(model.tool.Current_Part, 0);
}

TEST_F(MarkingTuplets, WithShiftHeldTheMembersKeepTheirCode) {
  model.tool.Tuplet_Shift = true;
  beat_of(1, {0, 22, 42});
  run();
  EXPECT_EQ(timed(),
            (std::vector<Timed>{{1, 0, 7.0f, kMember}, {1, 21, 7.0f, kMember}, {1, 43, 7.0f, kMember}}));
}

TEST_F(MarkingTuplets, EveryBarIsMarkedByItsOwnTimeSignature) {
  // The working time signature says 4/4; bar 4 of stave 1 is in 6/4 and has its group in beat 6.
  score.Bar_Table(4).TimeSig = time_sig_word(6, 4);
  beat_of(6, {0, 22, 42}, 2, D5, kBetween, 1, 4);
  run();
  EXPECT_EQ(marks(1, 4).size(), 1u);
  EXPECT_EQ(std::get<1>(timed(1, 4)[1]), 21);
}

TEST_F(MarkingTuplets, FourInACompoundBeatAreQuaversInTheTimeOfThree) {
  // Bar 4 of stave 1 is in 6/8: four notes of the in-between code share its first dotted crotchet.
  score.Bar_Table(4).TimeSig = time_sig_word(6, 8);
  beat_of(1, {0, 16, 32, 48}, 2, D5, kBetween, 1, 4);
  run();
  EXPECT_EQ(
      timed(1, 4),
      (std::vector<Timed>{
          {1, 0, 8.0f, kMember}, {1, 16, 8.0f, kMember}, {1, 32, 8.0f, kMember}, {1, 48, 8.0f, kMember}}));
  ASSERT_EQ(marks(1, 4).size(), 1u);
  EXPECT_EQ(marks(1, 4)[0].EntryX, 4);
}

TEST_F(MarkingTuplets, AMarkBeyondTheBarsSlotsGrowsThemAll) {
  for (int beat = 1; beat <= 4; ++beat) beat_of(beat, {0, 8, 16, 24, 32, 40, 48, 56});
  ASSERT_EQ(score.count(0, 0, kBar), 32);
  run();
  EXPECT_EQ(score.count(0, 0, kBar), 36);
  EXPECT_GE(score.Max_Events_Per_Bar, 36);
  EXPECT_EQ(marks().size(), 4u);
}

TEST_F(MarkingTuplets, CrotchetAndSemiquaverTripletsAreMarkedOnlyAtTheThirdsOfTheirSpan) {
  // The import writes a crotchet triplet as dotted quavers (9) and a semiquaver triplet as dotted
  // demisemiquavers (5); real dotted notes of those values are left as they are. A tuplet takes
  // the time of its span: where its part goes on at another time, its notes are no tuplet.
  struct Entered {
    int beat;
    int tick;
    float code;
    bool rest = false;
  };
  struct Case {
    const char* name;
    std::vector<Entered> notes;
    std::vector<Timed> expected;
    std::vector<float> mark_spans;  // the Duration of each mark, in the bar's order
  };
  const std::vector<Case> cases = {
      {"a crotchet triplet over beats 1 and 2",
       {{1, 0, 9}, {1, 43, 9}, {2, 21, 9}},
       {{1, 0, 10.0f, kMember}, {1, 43, 10.0f, kMember}, {2, 21, 10.0f, kMember}},
       {DurationCode::Minim}},
      {"a crotchet triplet from beat 2",
       {{2, 0, 9}, {2, 42, 9}, {3, 21, 9}},
       {{2, 0, 10.0f, kMember}, {2, 43, 10.0f, kMember}, {3, 21, 10.0f, kMember}},
       {DurationCode::Minim}},
      {"dotted quavers and semiquavers",
       {{1, 0, 9}, {1, 48, 6}, {2, 0, 9}, {2, 48, 6}},
       {{1, 0, 9.0f, 0}, {1, 48, 6.0f, 0}, {2, 0, 9.0f, 0}, {2, 48, 6.0f, 0}},
       {}},
      {"three dotted quavers off the thirds",
       {{1, 0, 9}, {1, 48, 9}, {2, 32, 9}},
       {{1, 0, 9.0f, 0}, {1, 48, 9.0f, 0}, {2, 32, 9.0f, 0}},
       {}},
      {"two semiquaver triplets in one beat",
       {{3, 0, 5}, {3, 11, 5}, {3, 21, 5}, {3, 32, 5}, {3, 43, 5}, {3, 53, 5}},
       {{3, 0, 6.0f, kMember},
        {3, 11, 6.0f, kMember},
        {3, 21, 6.0f, kMember},
        {3, 32, 6.0f, kMember},
        {3, 43, 6.0f, kMember},
        {3, 53, 6.0f, kMember}},
       {DurationCode::Quav, DurationCode::Quav}},
      {"a dotted demisemiquaver and a sixty-fourth",
       {{1, 0, 5}, {1, 12, 2}, {1, 16, 5}, {1, 28, 2}},
       {{1, 0, 5.0f, 0}, {1, 12, 2.0f, 0}, {1, 16, 5.0f, 0}, {1, 28, 2.0f, 0}},
       {}},
      {"three dotted demisemiquavers and the rests after them",
       {{1, 0, 5}, {1, 12, 5}, {1, 24, 5}, {1, 36, 7, true}, {1, 60, 2, true}},
       {{1, 0, 5.0f, 0}, {1, 12, 5.0f, 0}, {1, 24, 5.0f, 0}, {1, 36, 7.0f, 0}, {1, 60, 2.0f, 0}},
       {}},
      {"three dotted demisemiquavers from the middle of a beat",
       {{2, 32, 5}, {2, 44, 5}, {2, 56, 5}, {3, 4, 6}},
       {{2, 32, 5.0f, 0}, {2, 44, 5.0f, 0}, {2, 56, 5.0f, 0}, {3, 4, 6.0f, 0}},
       {}},
      {"a semiquaver triplet and the quaver after it",
       {{2, 32, 5}, {2, 42, 5}, {2, 53, 5}, {3, 0, 8}},
       {{2, 32, 6.0f, kMember}, {2, 43, 6.0f, kMember}, {2, 53, 6.0f, kMember}, {3, 0, 8.0f, 0}},
       {DurationCode::Quav}},
      {"a crotchet triplet and the rest after it",
       {{2, 0, 9}, {2, 42, 9}, {3, 21, 9}, {4, 0, 10, true}},
       {{2, 0, 10.0f, kMember}, {2, 43, 10.0f, kMember}, {3, 21, 10.0f, kMember}, {4, 0, 10.0f, 0}},
       {DurationCode::Minim}},
      {"a crotchet triplet's notes where the part goes on before its end",
       {{1, 0, 9}, {1, 43, 9}, {2, 21, 9}, {2, 60, 2}},
       {{1, 0, 9.0f, 0}, {1, 43, 9.0f, 0}, {2, 21, 9.0f, 0}, {2, 60, 2.0f, 0}},
       {}},
      {"a quaver triplet's notes where the part goes on after its end",
       {{3, 0, 7}, {3, 21, 7}, {3, 43, 7}, {4, 4, 6, true}},
       {{3, 0, 7.0f, 0}, {3, 21, 7.0f, 0}, {3, 43, 7.0f, 0}, {4, 4, 6.0f, 0}},
       {}},
  };
  // Each case in a bar of its own, from bar 3 of the first stave on, then of the second; one pass
  // marks them all.
  constexpr int kBarsUsed = 8;
  ASSERT_LE(cases.size(), 2u * kBarsUsed);
  auto stave_of = [&](std::size_t i) { return static_cast<int>(i) / kBarsUsed; };
  auto bar_of = [&](std::size_t i) { return 3 + static_cast<int>(i) % kBarsUsed; };
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (const Entered& n : cases[i].notes)
      entered(n.beat, n.tick, n.rest ? RestValue : D5, n.code, 2, n.rest ? EventKind::Rest : EventKind::Note,
              stave_of(i), bar_of(i));
  run();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(timed(stave_of(i), bar_of(i)), c.expected);
    std::vector<float> spans;
    for (const ScoreEvent& m : marks(stave_of(i), bar_of(i))) spans.push_back(m.Duration);
    EXPECT_EQ(spans, c.mark_spans);
  }
}

TEST_F(MarkingTuplets, TripletsOverTheQuaversOfEighthNoteTimeAreMarkedAtTheirThirds) {
  // In x/8 the import writes a semiquaver triplet over a quaver as dotted demisemiquavers (5) and
  // a quaver triplet over two quavers as its in-between code (7), each at the 64th of the beat
  // below where it was played; real dotted notes of those values are left as they are.
  struct Entered {
    int beat;
    int tick;
    float code;
  };
  struct Case {
    const char* name;
    int numerator;
    std::vector<Entered> notes;
    std::vector<Timed> expected;
    std::vector<float> mark_spans;
  };
  const std::vector<Case> cases = {
      {"a semiquaver triplet over the first quaver",
       6,
       {{1, 0, 5}, {1, 7, 5}, {1, 14, 5}, {1, 21, 8}},
       {{1, 0, 6.0f, kMember}, {1, 7, 6.0f, kMember}, {1, 14, 6.0f, kMember}, {1, 21, 8.0f, 0}},
       {DurationCode::Quav}},
      {"a semiquaver triplet over the second quaver",
       6,
       {{1, 0, 8}, {1, 21, 5}, {1, 28, 5}, {1, 35, 5}, {1, 42, 8}},
       {{1, 0, 8.0f, 0},
        {1, 21, 6.0f, kMember},
        {1, 28, 6.0f, kMember},
        {1, 35, 6.0f, kMember},
        {1, 42, 8.0f, 0}},
       {DurationCode::Quav}},
      {"a semiquaver triplet over the third quaver, the next beat after it",
       6,
       {{1, 0, 10}, {1, 42, 5}, {1, 49, 5}, {1, 56, 5}, {2, 0, 11}},
       {{1, 0, 10.0f, 0},
        {1, 42, 6.0f, kMember},
        {1, 49, 6.0f, kMember},
        {1, 56, 6.0f, kMember},
        {2, 0, 11.0f, 0}},
       {DurationCode::Quav}},
      {"a quaver triplet over two quavers from the beat",
       9,
       {{2, 0, 7}, {2, 14, 7}, {2, 28, 7}, {2, 42, 8}},
       {{2, 0, 8.0f, kMember}, {2, 14, 8.0f, kMember}, {2, 28, 8.0f, kMember}, {2, 42, 8.0f, 0}},
       {DurationCode::Crot}},
      {"a quaver triplet over two quavers from the second",
       9,
       {{3, 0, 8}, {3, 21, 7}, {3, 35, 7}, {3, 49, 7}},
       {{3, 0, 8.0f, 0}, {3, 21, 8.0f, kMember}, {3, 35, 8.0f, kMember}, {3, 49, 8.0f, kMember}},
       {DurationCode::Crot}},
      {"a semiquaver triplet over the last quaver of 5/8, in its beat of two quavers",
       5,
       {{1, 0, 11}, {2, 0, 8}, {2, 21, 5}, {2, 28, 5}, {2, 35, 5}},
       {{1, 0, 11.0f, 0},
        {2, 0, 8.0f, 0},
        {2, 21, 6.0f, kMember},
        {2, 28, 6.0f, kMember},
        {2, 35, 6.0f, kMember}},
       {DurationCode::Quav}},
      {"dotted demisemiquavers",
       6,
       {{1, 0, 5}, {1, 8, 5}, {1, 16, 5}, {1, 24, 5}, {1, 32, 6}},
       {{1, 0, 5.0f, 0}, {1, 8, 5.0f, 0}, {1, 16, 5.0f, 0}, {1, 24, 5.0f, 0}, {1, 32, 6.0f, 0}},
       {}},
      {"dotted semiquavers and a semiquaver",
       6,
       {{1, 0, 7}, {1, 16, 7}, {1, 32, 7}, {1, 48, 6}},
       {{1, 0, 7.0f, 0}, {1, 16, 7.0f, 0}, {1, 32, 7.0f, 0}, {1, 48, 6.0f, 0}},
       {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int b = 3 + static_cast<int>(i);
    score.Bar_Table(b).TimeSig = time_sig_word(cases[i].numerator, 8);
    for (const Entered& n : cases[i].notes) entered(n.beat, n.tick, D5, n.code, 2, EventKind::Note, 0, b);
  }
  run();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const int b = 3 + static_cast<int>(i);
    EXPECT_EQ(timed(0, b), c.expected);
    std::vector<float> spans;
    for (const ScoreEvent& m : marks(0, b)) spans.push_back(m.Duration);
    EXPECT_EQ(spans, c.mark_spans);
  }
}

}  // namespace
}  // namespace vellora
