#include "print/beam_printing.h"

#include <cmath>

#include "notation/beam_drawing.h"
#include "printed_bar_fixture.h"

namespace vellora::test {
namespace {

// Note values and where their heads stand under the treble clef (middle line 700).
constexpr int32_t kC5 = 72;  // y 650
constexpr int32_t kC6 = 84;  // y 300
constexpr int32_t kG3 = 55;  // y 1150
constexpr int32_t kA3 = 57;  // y 1100

constexpr char kUp = '\'';
constexpr char kDown = 'y';

// The pieces a member gets, by the level they lie on (its distance from the reference y).
enum class Piece { Segment, Stub, Hook };
struct BeamPiece {
  Piece piece;
  int member;  // from 0
  double level;
};
constexpr double kL10 = 350, kL8 = 275;

class BeamPrintingTest : public PrintedBarTest {
 protected:
  static constexpr int kBar = 3;

  ScoreEvent& head(int tick, float duration, char glyph, int32_t value = kC5,
                   int32_t flags = EventFlags::Beamed, int beat = 1) {
    return put(drawn_event(EventKind::Note, beat, tick, duration, value, flags, glyph, 650), kBar);
  }
  void print_beams() {
    clear_sheet();
    prepare_bar(kBar);
    Notation_Draw_Beam_Print(print_ctx());
  }
  // The x of a member at tick t of beat 1, rounded as the stems are placed.
  static double member_x(int tick) { return std::nearbyint(135 + tick * 131.25 / 64); }

  // What a group at `xs` with reference y `y` prints: its pieces with the thick pen, then a stem
  // from the main beam to each head (at `heads`) with the thin pen, in the shapes of the sheet.
  std::vector<ui::DrawLine> group(const std::vector<double>& xs, const std::vector<double>& heads, double y,
                                  bool down, const std::vector<BeamPiece>& pieces) const {
    const double top = row_top();
    std::vector<ui::DrawLine> lines;
    for (const BeamPiece& d : pieces) {
      const double x = xs[static_cast<size_t>(d.member)];
      const double ly = top + (down ? y + d.level : y - d.level);
      switch (d.piece) {
        case Piece::Segment: {
          const double next = xs[static_cast<size_t>(d.member) + 1];
          lines.push_back(down ? ui::DrawLine{x - 2, ly, next - 5, ly, thick()}
                               : ui::DrawLine{x + 13, ly, next + 10, ly, thick()});
          break;
        }
        case Piece::Stub:
          lines.push_back(down ? ui::DrawLine{x - 10, ly, x - 5, ly, thick()}
                               : ui::DrawLine{x, ly, x + 10, ly, thick()});
          break;
        case Piece::Hook:
          lines.push_back(down ? ui::DrawLine{x - 2, ly, x + 5, ly, thick()}
                               : ui::DrawLine{x + 13, ly, x + 15, ly, thick()});
          break;
      }
    }
    const double beam = top + (down ? y + 350 : y - 350);
    for (size_t i = 0; i < xs.size(); ++i) {
      const double sx = down ? xs[i] - 3 : xs[i] + 10;
      lines.push_back({sx, beam, sx, top + heads[i], thin()});
    }
    return lines;
  }
};

// The duration pairs: which beams, stubs and hooks two members get, stems up and down.
TEST_F(BeamPrintingTest, DurationPairs) {
  struct Case {
    const char* name;
    float first, second;
    bool down;
    std::vector<BeamPiece> pieces;
  };
  const Case cases[] = {
      {"quavers", 8, 8, false, {{Piece::Segment, 0, kL10}}},
      {"quaver, semiquaver", 8, 6, false, {{Piece::Segment, 0, kL10}, {Piece::Stub, 1, kL8}}},
      {"semiquaver, quaver", 6, 8, false, {{Piece::Segment, 0, kL10}, {Piece::Hook, 0, kL8}}},
      {"semiquaver, quaver down", 6, 8, true, {{Piece::Segment, 0, kL10}, {Piece::Hook, 0, kL8}}},
      {"semiquavers",
       6,
       6,
       false,
       {{Piece::Segment, 0, kL8}, {Piece::Segment, 0, kL10}, {Piece::Stub, 1, kL8}}},
      {"dotted quaver, semiquaver", 9, 6, false, {{Piece::Segment, 0, kL10}, {Piece::Stub, 1, kL8}}},
      // A next note just half a code longer carries the main beam on and hooks the shorter note,
      // where the screen hooks nothing.
      {"half a code longer",
       6,
       6.5,
       false,
       {{Piece::Segment, 0, kL8},
        {Piece::Segment, 0, kL10},
        {Piece::Hook, 0, kL8},
        {Piece::Segment, 0, kL10},
        {Piece::Stub, 1, kL8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 0, kBar) = 0;
    const char glyph = c.down ? kDown : kUp;
    head(0, c.first, glyph);
    head(32, c.second, glyph);
    print_beams();
    expect_lines(printed<ui::DrawLine>(),
                 group({member_x(0), member_x(32)}, {650, 650}, 650, c.down, c.pieces));
    EXPECT_EQ(printer.DrawWidth, drawing.settings.Pen_Thin);
  }
}

// A group of the same shape as the group before it gets its hooks again.
TEST_F(BeamPrintingTest, EveryGroupStartsAfresh) {
  head(0, 6, kUp);
  head(32, 8, kUp);
  head(0, 6, kUp, kC5, EventFlags::Beamed, 2);
  head(32, 8, kUp, kC5, EventFlags::Beamed, 2);
  print_beams();
  const std::vector<BeamPiece> pieces = {{Piece::Segment, 0, kL10}, {Piece::Hook, 0, kL8}};
  std::vector<ui::DrawLine> expected = group({member_x(0), member_x(32)}, {650, 650}, 650, false, pieces);
  const std::vector<ui::DrawLine> second =
      group({member_x(64), member_x(96)}, {650, 650}, 650, false, pieces);
  expected.insert(expected.end(), second.begin(), second.end());
  expect_lines(printed<ui::DrawLine>(), expected);
}

// The reference y and the stem direction: stems up from the highest head, kept between 350 and
// (below 1125) 1000; stems down from the lowest head, at most 1050; more stem-down heads turn the
// stems down, a tie keeps them up.
TEST_F(BeamPrintingTest, ReferenceAndDirection) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, char>> heads;  // at ticks 0, 16, 32
    bool down;
    double y;
  };
  const Case cases[] = {
      {"highest at 300", {{kC6, kUp}, {kC5, kUp}}, false, 350},
      {"highest at 1150", {{kG3, kUp}, {kG3, kUp}}, false, 1000},
      {"lowest at 1100", {{kA3, kDown}, {kA3, kDown}}, true, 1050},
      {"a tie", {{kC5, kUp}, {kC5, kDown}}, false, 650},
      {"one up, two down", {{kC5, kUp}, {kC6, kDown}, {kC5, kDown}}, true, 650},
  };
  auto head_y = [](int32_t value) {
    return value == kC6 ? 300.0 : value == kG3 ? 1150.0 : value == kA3 ? 1100.0 : 650.0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 0, kBar) = 0;
    std::vector<double> xs;
    std::vector<double> heads;
    std::vector<BeamPiece> pieces;
    for (size_t i = 0; i < c.heads.size(); ++i) {
      const int tick = static_cast<int>(i) * 16;
      head(tick, 8, c.heads[i].second, c.heads[i].first);
      xs.push_back(member_x(tick));
      heads.push_back(head_y(c.heads[i].first));
      if (i + 1 < c.heads.size()) pieces.push_back({Piece::Segment, static_cast<int>(i), kL10});
    }
    print_beams();
    expect_lines(printed<ui::DrawLine>(), group(xs, heads, c.y, c.down, pieces));
  }
}

// Staccato members get a dot under the head with the stems up and over it with them down; the
// other marks the screen draws beside beamed heads are not printed.
TEST_F(BeamPrintingTest, StaccatoDots) {
  for (const bool down : {false, true}) {
    SCOPED_TRACE(down);
    score.count(0, 0, kBar) = 0;
    head(0, 8, down ? kDown : kUp, kC5,
         EventFlags::Beamed | EventFlags::Staccato | EventFlags::Accent | EventFlags::Tenuto);
    head(32, 8, down ? kDown : kUp);
    print_beams();
    const std::vector<ui::DrawText> dots = printed<ui::DrawText>();
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].text, ".");
    EXPECT_EQ(dots[0].x, member_x(0));
    EXPECT_EQ(dots[0].y, row_top() + 650 - (down ? 770 : 570));
    EXPECT_EQ(dots[0].font, printer.Font);
  }
}

// What stands between two beamed quavers of one beat and part: beside them, or ending the run
// (two single heads then, which print nothing).
TEST_F(BeamPrintingTest, WhatEndsAGroup) {
  struct Case {
    const char* name;
    ScoreEvent between;
    bool joined;
  };
  const Case cases[] = {
      {"hairpin marker", drawn_event(EventKind::Crescendo, 1, 16, 0, HairpinFirstPoint), true},
      {"expression, highlighted", drawn_event(EventKind::Expression | KindHighlight, 1, 16), true},
      {"fingering", drawn_event(EventKind::Fingering, 1, 16), true},
      {"slur end, highlighted", drawn_event(EventKind::TieSlurEnd | KindHighlight, 1, 16), true},
      {"note of another part", drawn_event(EventKind::Note, 1, 16, 8, 60, 1, 'Q'), true},
      {"note of another beat", drawn_event(EventKind::Note, 2, 16, 8, 60, 0, 'Q'), true},
      {"highlighted hairpin marker",
       drawn_event(EventKind::Crescendo | KindHighlight, 1, 16, 0, HairpinFirstPoint), false},
      {"rest", drawn_event(EventKind::Rest, 1, 16, 8, RestValue, 0, 'X'), false},
      {"unbeamed note", drawn_event(EventKind::Note, 1, 16, 8, 60, 0, 'Q'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.count(0, 0, kBar) = 0;
    head(0, 8, kUp);
    put(c.between, kBar);
    head(32, 8, kUp);
    print_beams();
    EXPECT_EQ(printed<ui::DrawLine>().size(), c.joined ? 3u : 0u);
  }
}

// A beamed head or chord standing alone gets nothing and changes nothing; the bar's other groups
// are printed.
TEST_F(BeamPrintingTest, LoneHeadEndsNothing) {
  ScoreEvent& lone = head(0, 8, kUp);
  head(0, 8, kUp, 76);
  head(0, 8, kUp, kC5, EventFlags::Beamed, 2);
  head(32, 8, kUp, kC5, EventFlags::Beamed, 2);
  const ScoreEvent before = lone;
  print_beams();
  expect_lines(printed<ui::DrawLine>(),
               group({member_x(64), member_x(96)}, {650, 650}, 650, false, {{Piece::Segment, 0, kL10}}));
  EXPECT_EQ(score.event(0, 0, kBar, 1), before);
  EXPECT_TRUE(drawing.dialogs.messages().empty());
}

// Beats are scanned up to the short last beat of the time: 6/8 has two, 9/8 three, 5/8 and 7/8
// reach their last beat.
TEST_F(BeamPrintingTest, BeatsScanned) {
  struct Case {
    int num, den, beat;
  };
  for (const Case& c : {Case{6, 8, 2}, Case{9, 8, 3}, Case{5, 8, 2}, Case{7, 8, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.num << "/" << c.den);
    time(c.num, c.den);
    score.count(0, 0, kBar) = 0;
    head(0, 8, kUp, kC5, EventFlags::Beamed, c.beat);
    head(16, 8, kUp, kC5, EventFlags::Beamed, c.beat);
    print_beams();
    EXPECT_EQ(printed<ui::DrawLine>().size(), 3u);
  }
}

// The screen puts the stem 6 right of the head and the pieces of a stem-up group elsewhere, with
// beams 2 and stems 1 wide; with the stems down both place everything alike.
TEST_F(BeamPrintingTest, DiffersFromTheScreen) {
  struct Case {
    bool down;
    double stem_dx, segment_from_dx;
  };
  for (const Case& c : {Case{false, 4, 8}, Case{true, 0, 0}}) {
    SCOPED_TRACE(c.down);
    score.count(0, 0, kBar) = 0;
    head(0, 8, c.down ? kDown : kUp);
    head(32, 8, c.down ? kDown : kUp);
    print_beams();
    picture(reg.Draw_Line).cls();
    Notation_Draw_Beam(ctx());
    const std::vector<ui::DrawLine> screen = drawn<ui::DrawLine>(reg.Draw_Line);
    const std::vector<ui::DrawLine> sheet_lines = printed<ui::DrawLine>();
    ASSERT_EQ(screen.size(), 3u);
    ASSERT_EQ(sheet_lines.size(), 3u);
    EXPECT_EQ(sheet_lines[0].x1 - screen[0].x1, c.segment_from_dx);
    EXPECT_EQ(sheet_lines[1].x1 - screen[1].x1, c.stem_dx);
    EXPECT_EQ(sheet_lines[1].y1 - screen[1].y1, row_top());
    EXPECT_EQ(screen[0].pen.width, 2);
    EXPECT_EQ(screen[1].pen.width, 1);
    EXPECT_EQ(sheet_lines[0].pen, thick());
    EXPECT_EQ(sheet_lines[1].pen, thin());
  }
}

}  // namespace
}  // namespace vellora::test
