/*
 * Checks the beams and stems that Notation_Draw_Beam draws for bar 4 by putting events into the
 * score, drawing, and reading the recorded lines back from picture 1. Stems are told from beams by
 * pen width alone, 1 against 2, and lines are sorted before comparison, so the order of drawing
 * does not matter. The cases cover which notes form a group, which way its stems turn, how high
 * its beams lie, and which colour they take. Others check that drawing leaves the score and the
 * picture's pen state alone, and that bad input draws nothing.
 */
#include "notation/beam_drawing.h"

#include <algorithm>
#include <tuple>

#include "base/rounding.h"
#include "drawn_bar_fixture.h"
#include "notation/part_colour.h"

namespace vellora::test {
namespace {

// Character codes of beamed heads: the first two count as stems up, the last two as stems down.
// Marks of other kinds may carry the same codes, so a code alone does not make an event a member
// of a group.
constexpr int32_t kUp = '\'';
constexpr int32_t kDown = 'y';
constexpr int32_t kUpRight = 'j';
constexpr int32_t kDownLeft = 'l';

// Treble-clef heights of a few notes: C5 650, E5 550, C6 300, A3 1100, G3 1150.
constexpr int32_t kC5 = 72, kE5 = 76, kC6 = 84, kF3 = 53, kG3 = 55, kA3 = 57, kC4 = 60;

// The pieces of a beam: which member (0 the first) and which level (1 the main beam).
enum class Piece { Segment, BackStub, ForwardStub };
// A segment runs from this member to the next one, while a stub stays beside its own member.
struct Expected {
  Piece piece;
  int member;
  int level;
};

// Orders by width first, then by coordinates. Colour is left out, so lines that differ only in
// colour count as equal here.
bool before(const ui::DrawLine& a, const ui::DrawLine& b) {
  return std::tie(a.pen.width, a.x1, a.y1, a.x2, a.y2) < std::tie(b.pen.width, b.x1, b.y1, b.x2, b.y2);
}

class BeamDrawingTest : public DrawnBarTest {
 protected:
  // A note of bar 4 (beats 140 wide from x 712) with a beam glyph.
  ScoreEvent& note(int beat, int tick, float duration, int32_t value, int32_t glyph, int32_t flags = 0,
                   int16_t kind = EventKind::Note) {
    // The low bits of flags carry the part number, so a caller can pass 1 or 2 and the Beamed bit
    // is added to it.
    return put(drawn_event(kind, beat, tick, duration, value, flags | EventFlags::Beamed, glyph, 0), 4);
  }
  // Clears the picture first, so stems() and beams() can be called one after the other on the same
  // bar, each with a fresh drawing.
  std::vector<ui::DrawLine> draw() {
    picture(1).cls();
    prepare_bar(4);
    Notation_Draw_Beam(ctx());
    std::vector<ui::DrawLine> lines = drawn<ui::DrawLine>(1);
    std::sort(lines.begin(), lines.end(), before);
    return lines;
  }
  std::vector<ui::DrawLine> beams() {
    std::vector<ui::DrawLine> lines = draw();
    std::erase_if(lines, [](const ui::DrawLine& line) { return line.pen.width != 2; });
    return lines;
  }
  std::vector<ui::DrawLine> stems() {
    std::vector<ui::DrawLine> lines = draw();
    std::erase_if(lines, [](const ui::DrawLine& line) { return line.pen.width != 1; });
    return lines;
  }
  // Ticks are counted from the start of beat 1 at 64 to a beat, so beat 2 tick 32 is x_of(96) =
  // 712 + 210 = 922.
  static double x_of(int tick) { return 712 + tick * 140.0 / 64; }
};

// The pieces are compared with repeats counted: for 6 then 7 the level 1 segment is listed twice,
// so two lines in the same place are expected.
TEST_F(BeamDrawingTest, BeamsOfTwoMembersByTheirDurations) {
  struct Case {
    float c, d;
    bool down;
    std::vector<Expected> pieces;
  };
  using P = Piece;
  // clang-format off
  const Case cases[] = {
      {8, 6, false, {{P::Segment, 0, 1}, {P::BackStub, 1, 2}}},
      {6, 8, false, {{P::Segment, 0, 1}, {P::ForwardStub, 0, 2}}},
      {6, 6, false, {{P::Segment, 0, 2}, {P::Segment, 0, 1}, {P::BackStub, 1, 2}}},
      {8, 8, false, {{P::Segment, 0, 1}}},
      {7.5, 8, false, {{P::Segment, 0, 1}}},
      {4, 8, false, {{P::ForwardStub, 0, 3}, {P::Segment, 0, 1}, {P::ForwardStub, 0, 2}}},
      {2, 4, false, {{P::Segment, 0, 3}, {P::Segment, 0, 2}, {P::Segment, 0, 1}, {P::ForwardStub, 0, 2},
                     {P::BackStub, 1, 3}, {P::BackStub, 1, 2}}},
      {6, 7, false, {{P::Segment, 0, 2}, {P::Segment, 0, 1}, {P::ForwardStub, 0, 2}, {P::Segment, 0, 1},
                     {P::BackStub, 1, 2}}},
      {2, 2, false, {{P::Segment, 0, 4}, {P::Segment, 0, 3}, {P::Segment, 0, 2}, {P::Segment, 0, 1},
                     {P::BackStub, 1, 4}, {P::BackStub, 1, 3}, {P::BackStub, 1, 2}}},
      {8, 6, true, {{P::Segment, 0, 1}, {P::BackStub, 1, 2}}},
      {6, 8, true, {{P::Segment, 0, 1}, {P::ForwardStub, 0, 2}}},
      // A double-dotted semiquaver before a quaver: carried on at level 2 only with the stems down.
      {7.5, 8, true, {{P::Segment, 0, 2}, {P::Segment, 0, 1}}},
      {4, 6, true, {{P::Segment, 0, 2}, {P::Segment, 0, 1}, {P::ForwardStub, 0, 2}, {P::BackStub, 1, 2}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.c << " then " << c.d << (c.down ? " down" : " up"));
    score.count(0, 0, 4) = 0;
    const int32_t glyph = c.down ? kDown : kUp;
    note(1, 0, c.c, kC5, glyph);
    note(1, 32, c.d, kE5, glyph);
    // Stems up hang from E5 (550), stems down from C5 (650).
    const double y = c.down ? 650 : 550;
    // Beams lie on the stem side of the reference head, and further levels come back towards it by
    // 75 each. With stems up from 550, level 1 is at 550 - 350 = 200 and level 2 at 275; with
    // stems down from 650 they are at 1000 and 925. Index 0 only lets levels count from 1.
    const double sign = c.down ? 1 : -1;
    const double level_offset[] = {0, 350, 275, 200, 125};
    const double xs[] = {x_of(0), x_of(32)};
    // Where each piece runs, from the member's x to its own x or the next member's, plus these.
    struct Span {
      double from, to;
      bool to_next;
    };
    // With members at 712 and 782, an upward segment runs from 717 to 787 and a back stub on the
    // second member from 777 to 787. With stems down the segment runs from 710 to 777, so the
    // offsets are not mirror images.
    const Span up[] = {{5, 5, true}, {-5, 5, false}, {5, 10, false}};
    const Span down[] = {{-2, -5, true}, {-10, -5, false}, {-2, 5, false}};
    std::vector<ui::DrawLine> expected;
    for (const Expected& e : c.pieces) {
      const Span& span = (c.down ? down : up)[static_cast<int>(e.piece)];
      const double x = xs[e.member];
      const double ly = y + sign * level_offset[e.level];
      expected.push_back({x + span.from, ly, (span.to_next ? xs[1] : x) + span.to, ly, {2, ui::kBlack}});
    }
    std::sort(expected.begin(), expected.end(), before);
    expect_lines(beams(), expected);
  }
}

TEST_F(BeamDrawingTest, StemsRunFromEachHeadToTheMainBeam) {
  // The highest head, E5 at 550, sets the beam at 550 - 350 = 200 for all three stems, so the low
  // C4 gets a stem of 800. In the second half the lowest head, C5 at 650, sets 650 + 350 = 1000.
  note(1, 0, 8, kC5, kUp);
  note(1, 16, 8, kE5, kUpRight);
  note(1, 32, 8, kC4, kUp);
  const ui::Pen pen{1, ui::kBlack};
  expect_lines(stems(), {{x_of(0) + 6, 200, x_of(0) + 6, 650, pen},
                         {x_of(16) + 6, 200, x_of(16) + 6, 550, pen},
                         {x_of(32) + 6, 200, x_of(32) + 6, 1000, pen}});
  score.count(0, 0, 4) = 0;
  note(2, 0, 8, kC5, kDown);
  note(2, 32, 8, kE5, kDownLeft);
  expect_lines(stems(),
               {{x_of(64) - 3, 1000, x_of(64) - 3, 650, pen}, {x_of(96) - 3, 1000, x_of(96) - 3, 550, pen}});
}

TEST_F(BeamDrawingTest, ReferenceHeightOfTheBeams) {
  struct Case {
    int32_t a, b;
    int32_t glyph;
    double main_beam;
  };
  // The main beam is the limited reference height minus 350 for stems up, plus 350 for stems down:
  // 350 - 350 = 0, 1100 - 350 = 750, 1000 - 350 = 650, 1050 + 350 = 1400 and 650 + 350 = 1000.
  const Case cases[] = {
      {kC6, kC5, kUp, 0},       // highest head at 300: taken at 350
      {kA3, kG3, kUp, 750},     // highest head at 1100
      {kG3, kF3, kUp, 650},     // highest head at 1150: beams brought up to 1000
      {kA3, kC4, kDown, 1400},  // lowest head at 1100: taken at 1050
      {kC6, kC5, kDown, 1000},  // lowest head at 650
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " and " << c.b);
    score.count(0, 0, 4) = 0;
    note(1, 0, 8, c.a, c.glyph);
    note(1, 32, 8, c.b, c.glyph);
    const std::vector<ui::DrawLine> lines = beams();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y1, c.main_beam);
    // Stems have to start at the adjusted beam height too, or they would stop short of the beam or
    // pass through it.
    for (const ui::DrawLine& stem : stems()) EXPECT_EQ(stem.y1, c.main_beam);
  }
}

TEST_F(BeamDrawingTest, MoreStemsDownThanUpTurnTheGroupDown) {
  struct Case {
    std::vector<int32_t> glyphs;
    bool down;
  };
  const Case cases[] = {
      {{kUp, kDown, kUp, kDown, kUp, kDown}, false},  // a tie keeps the stems up
      {{kUp, kDown, kDownLeft}, true},
      {{kUpRight, kUp, kDown}, false},
  };
  for (const Case& c : cases) {
    score.count(0, 0, 4) = 0;
    for (size_t i = 0; i < c.glyphs.size(); ++i) note(1, static_cast<int>(i) * 8, 8, kC5, c.glyphs[i]);
    const std::vector<ui::DrawLine> lines = stems();
    ASSERT_EQ(lines.size(), c.glyphs.size());
    // Notes 8 ticks apart fall on half units, and the x is rounded before the stem offset is
    // added: 729.5 becomes 730 and 764.5 becomes 764, each to the even neighbour. All stems share
    // one offset, whatever each note's own glyph says.
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].x1, round_half_even(x_of(static_cast<int>(i) * 8)) + (c.down ? -3 : 6));
  }
}

TEST_F(BeamDrawingTest, WhatSplitsAGroupAndWhatDoesNot) {
  struct Case {
    const char* what;
    ScoreEvent between;
    // One main segment joins each pair of neighbours, so four notes in one group give 3, and two
    // groups of two give 2.
    size_t main_beams;  // of the notes at ticks 0, 16 | 40, 48
  };
  const Case cases[] = {
      {"a rest", drawn_event(EventKind::Rest, 1, 32, 8, RestValue, 0, 'X'), 2},
      {"a flagged note", drawn_event(EventKind::Note, 1, 32, 8, kC5, 0, 'Q'), 2},
      {"a clef change", drawn_event(EventKind::ClefChange, 1, 32, 0, ClefCode::Treble, 0, 't'), 2},
      {"an expression", drawn_event(EventKind::Expression, 1, 32, 0, 0, 0, 5), 3},
      {"a fingering", drawn_event(EventKind::Fingering, 1, 32, 0, 0, 0, 6), 3},
      {"a tie end", drawn_event(EventKind::TieSlurEnd, 1, 32), 3},
      {"a tie start", drawn_event(EventKind::TieSlurStart | KindHighlight, 1, 32), 3},
      {"a hairpin marker", drawn_event(EventKind::Crescendo, 1, 32, 0, HairpinFirstPoint), 3},
      {"the highlighted hairpin marker", drawn_event(EventKind::Decrescendo | KindHighlight, 1, 32, 0, 130),
       3},
      {"a note of another part", drawn_event(EventKind::Note, 1, 32, 8, kC5, 2 | EventFlags::Beamed, kDown),
       3},
      {"a note of another beat", drawn_event(EventKind::Note, 2, 32, 8, kC5, 0, 'Q'), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    score.count(0, 0, 4) = 0;
    note(1, 0, 8, kC5, kUp);
    note(1, 16, 8, kC5, kUp);
    put(c.between, 4);
    note(1, 40, 8, kC5, kUp);
    note(1, 48, 8, kC5, kUp);
    // The main beams of the notes of part 0 (heads at 650).
    std::vector<ui::DrawLine> lines = beams();
    // Heads at 650 with stems up put the main beam at 650 - 350 = 300; beams at another height are
    // not counted.
    std::erase_if(lines, [](const ui::DrawLine& line) { return line.y1 != 300; });
    EXPECT_EQ(lines.size(), c.main_beams);
  }
}

TEST_F(BeamDrawingTest, OnlyNotesJoinWhateverTheirGlyph) {
  // A tuplet mark standing above its group (lower-case digits "j" 5 and "l" 7) and a rehearsal mark
  // whose text index is the code of "'" stand before the notes of their time.
  put(drawn_event(EventKind::Tuplet, 1, 0, 10, 0, 0, kUpRight, 300), 4);
  put(drawn_event(EventKind::RehearsalMark, 1, 0, 0, 0, 0, kUp), 4);
  note(1, 0, 8, kC5, kUp);
  note(1, 32, 8, kC5, kUp, 0, EventKind::ChordNote | KindHighlight);
  note(1, 48, 8, kC5, kUp, 0, EventKind::AddedNote);
  note(2, 0, 8, kC5, kDown, 0, EventKind::Overflow);
  note(2, 16, 8, kC5, kDown);
  put(drawn_event(EventKind::Tuplet, 2, 32, 8, 0, 0, kDownLeft, 300), 4);
  // Three notes in beat 1 and two in beat 2 make five stems, though the highlighted chord note,
  // the added note and the overflow note are of different kinds; the tuplet and rehearsal marks
  // add none.
  EXPECT_EQ(stems().size(), 5u);
}

TEST_F(BeamDrawingTest, EveryBeatIsScannedTheShortLastOneOf78Included) {
  time(7, 8);
  // Beat 3 starts 2 * 240 = 480 into the bar, and tick 32 adds half a beat width, 120. A scan that
  // stopped after the two full beats would miss this group.
  note(3, 0, 8, kC5, kUp);
  note(3, 32, 8, kC5, kUp);
  // Beats of 7/8 in bar 4: 560 / (7 / 3) = 240 wide.
  const ui::Pen pen{1, ui::kBlack};
  expect_lines(stems(), {{712 + 480 + 6, 300, 712 + 480 + 6, 650, pen},
                         {712 + 600 + 6, 300, 712 + 600 + 6, 650, pen}});
}

TEST_F(BeamDrawingTest, GroupsHaveAnySize) {
  // Ticks wrap after 63, so several notes share a tick, yet they stay one group: 150 stems, and
  // 149 segments between neighbours.
  for (int i = 0; i < 150; ++i) note(1, i % 64, 8, kC5, kUp);
  EXPECT_EQ(stems().size(), 150u);
  EXPECT_EQ(beams().size(), 149u);
}

TEST_F(BeamDrawingTest, GroupAtOneTimePositionDrawsNothingAndChangesNothing) {
  note(1, 0, 8, kC5, kUp);                                // a note alone in its beat
  note(2, 0, 8, kC5, kUpRight, 0, EventKind::ChordNote);  // a chord alone in its beat
  note(2, 0, 8, kE5, kUp);
  note(3, 0, 8, kC5, kUp);
  note(3, 32, 8, kC5, kUp);
  const EventTable<4> before_drawing = score.Score;
  const std::vector<ui::DrawLine> lines = stems();
  // Only the pair in beat 3 spreads over two times; the lone note and the chord would have brought
  // the count to five.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(score.Score == before_drawing);
}

TEST_F(BeamDrawingTest, HighlightedClefChangeUnderTheCursorKeepsOnlyItsOwnBarsBeamsOff) {
  note(1, 0, 8, kC5, kUp);
  note(1, 32, 8, kC5, kUp);
  put(drawn_event(EventKind::ClefChange | KindHighlight, 2, 0, 0, 3, 0, 'b'), 4);
  // Slots count from 1, so slot 3 is the clef change put after the two notes. The cursor stays on
  // slot 3 in all the cases, and only its bar changes.
  reg.Current_Slot = 3;
  struct Case {
    int stave, bar;
    bool drawn;
  };
  for (const Case c : {Case{0, 4, false}, Case{0, 3, true}, Case{0, 5, true}}) {
    reg.Current_Stave = static_cast<int16_t>(c.stave);
    reg.Current_Bar = static_cast<int16_t>(c.bar);
    EXPECT_EQ(draw().empty(), !c.drawn) << "cursor in bar " << c.bar;
  }
}

TEST_F(BeamDrawingTest, PartColoursAndThePictureStateAfterwards) {
  // A colour other than black, so that lines drawn in the picture's own ForeColor can be told from
  // lines drawn in a fixed black. It is expected for part 0 and whenever parts are not shown.
  const ui::Colour kept = 0x010203;
  struct Case {
    int32_t part;
    bool show_parts;
    ui::Colour colour;
  };
  for (const Case c : {Case{1, true, kUpperPartColour}, Case{2, true, ui::palette_colour(13)},
                       Case{0, true, kept}, Case{1, false, kept}}) {
    score.count(0, 0, 4) = 0;
    drawing.settings.Show_Parts = c.show_parts;
    ui::Graphics& g = picture(1).graphics();
    g.ForeColor = kept;
    g.DrawWidth = 1;
    // Two notes of code 6 give second-level pieces as well as stems and a main beam, so the colour
    // is checked on each sort of line.
    note(1, 0, 6, kC5, kUp, c.part);
    note(1, 32, 6, kC5, kUp, c.part);
    const std::vector<ui::DrawLine> lines = draw();
    ASSERT_FALSE(lines.empty());
    for (const ui::DrawLine& line : lines) EXPECT_EQ(line.pen.colour, c.colour);
    EXPECT_EQ(g.ForeColor, kept);
    EXPECT_EQ(g.DrawWidth, 1);
  }
}

TEST_F(BeamDrawingTest, BadInputDrawsNothingAndSaysWhy) {
  note(1, 0, 8, kC5, kUp);
  note(1, 32, 8, kC5, kUp);
  // A picture that does not exist: nothing at all.
  prepare_bar(4);
  // Set after prepare_bar, with the drawing called directly, because draw() would run prepare_bar
  // again.
  reg.Draw_Line = 30;
  Notation_Draw_Beam(ctx());
  EXPECT_EQ(op_count(1), 0u);
  EXPECT_TRUE(drawing.dialogs.messages().empty());
  // A count naming slots the bar does not have, and a member whose value names no note.
  for (int what = 0; what < 2; ++what) {
    // Messages are cleared in each round, since the check below expects exactly one.
    drawing.dialogs.forget();
    if (what == 0) score.count(0, 0, 4) = 5000;
    if (what == 1) {
      // The first round left the count at 5000; it goes back to the two real notes so that the bad
      // value in slot 2 is the sole fault.
      score.count(0, 0, 4) = 2;
      score.event(0, 0, 4, 2).Value = 200;
    }
    EXPECT_TRUE(draw().empty());
    ASSERT_EQ(drawing.dialogs.messages().size(), 1u);
    EXPECT_NE(drawing.dialogs.messages()[0].find("Notation_Draw_Beam"), std::string::npos);
    // Giving up early must still leave the pen width at 1, as a completed drawing does.
    EXPECT_EQ(picture(1).graphics().DrawWidth, 1);
  }
}

}  // namespace
}  // namespace vellora::test
