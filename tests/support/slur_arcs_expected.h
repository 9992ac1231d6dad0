#pragma once
// The arcs a slur or tie is expected to be drawn with, on a stave picture or a printed row, and a
// check of drawn arcs against them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/recording_canvas.h"

namespace vellora::test {

// A slur's span across and its height within its row.
struct SlurArc {
  double from_x, to_x, y;
};

// The curves' angles, as radians worked out with 22/7 for pi: 20, 160, 200 and 340 degrees, and
// the outer curves' 40, 140, 220 and 320.
inline constexpr double kSlurAbove[] = {0.3492063, 2.7936508};
inline constexpr double kSlurAboveOuter[] = {0.6984127, 2.4444444};
inline constexpr double kSlurBelow[] = {3.4920635, 5.9365079};
inline constexpr double kSlurBelowOuter[] = {3.8412698, 5.5873016};

// The two curves of `arc` on a row whose top stands at `row_top`: below the notes (a height beyond
// 700) the inner curve 50 under the height and the outer one `outer_below` under it; above them,
// 50 and 58 over it.
inline std::vector<ui::DrawArc> expected_slur_curves(const SlurArc& arc, double row_top, double outer_below,
                                                     const ui::Pen& pen) {
  const double dx = arc.to_x - arc.from_x;
  const double cx = std::abs(arc.from_x + dx / 2);
  const double r = std::abs(dx) / 2;
  const double aspect = dx == 0 ? 0.1 : std::abs(32 / dx);
  const double y = row_top + arc.y;
  if (arc.y > 700)
    return {{cx, y + 50, r, kSlurBelow[0], kSlurBelow[1], aspect, pen},
            {cx, y + outer_below, r, kSlurBelowOuter[0], kSlurBelowOuter[1], aspect, pen}};
  return {{cx, y - 50, r, kSlurAbove[0], kSlurAbove[1], aspect, pen},
          {cx, y - 58, r, kSlurAboveOuter[0], kSlurAboveOuter[1], aspect, pen}};
}

// The arcs drawn match the ones expected, their angles to a millionth.
inline void expect_arcs(const std::vector<ui::DrawArc>& actual, const std::vector<ui::DrawArc>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "arc " << i);
    EXPECT_NEAR(actual[i].cx, expected[i].cx, 1e-9);
    EXPECT_NEAR(actual[i].cy, expected[i].cy, 1e-9);
    EXPECT_NEAR(actual[i].radius, expected[i].radius, 1e-9);
    EXPECT_NEAR(actual[i].start, expected[i].start, 1e-6);
    EXPECT_NEAR(actual[i].end, expected[i].end, 1e-6);
    EXPECT_NEAR(actual[i].aspect, expected[i].aspect, 1e-9);
    EXPECT_EQ(actual[i].pen, expected[i].pen);
  }
}

}  // namespace vellora::test
