// A score written as text looks on screen as a score entered by hand does: every note stands on its
// own line or space, and every tie and slur is drawn at its first note's height inside the stave
// pictures of its two ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "notation/page_frame.h"
#include "support/score_text_views.h"
#include "support/test_app.h"

namespace vellora::test {
namespace {

// One treble stave, two bars a row: a tie within bar 1, one over the bar line into bar 2, a slur
// below the notes in bar 2 and a tie from bar 2 over the row's end into bar 3.
constexpr const char* kTiesAndSlur =
    "staves 1\nbars 4\ntime 4/4\nmusic 0\n"
    "| G5/2~ G5/2~ | G5/4 (D4/4 E4/4) A4/4~ | A4/1 | r/1 |\n";

// The right end of a stave's lines, where a tie that goes on into the next row stops.
constexpr double kStaveRight = 1274;

// One curve of an arc: its left and right ends and the height of its centre.
struct Curve {
  double left, right, centre_y;
  auto operator<=>(const Curve&) const = default;
};
void PrintTo(const Curve& curve, std::ostream* out) {
  *out << curve.left << " to " << curve.right << " at " << curve.centre_y;
}

struct Arc {
  double left, right, height;
};
// The two curves of each arc: 50 and 58 above its height when that is at or above the middle line
// (700), 50 and 60 below it otherwise.
std::set<Curve> curves(const std::vector<Arc>& arcs) {
  std::set<Curve> found;
  for (const Arc& arc : arcs) {
    const bool below = arc.height > 700;
    found.insert({arc.left, arc.right, arc.height + (below ? 50 : -50)});
    found.insert({arc.left, arc.right, arc.height + (below ? 60 : -58)});
  }
  return found;
}

class TextScoreOnScreen : public ::testing::Test {
 protected:
  void build(const std::string& text) { build_score_text_with_views(app, text); }

  // The curves stave picture `index` holds; an arc drawn from both its ends counts once.
  std::set<Curve> drawn_curves(int index) {
    std::set<Curve> found;
    for (const ui::DrawOp& op : app.notation_window.stave_views(index).canvas().ops())
      if (const auto* arc = std::get_if<ui::DrawArc>(&op))
        found.insert({arc->cx - arc->radius, arc->cx + arc->radius, arc->cy});
    return found;
  }

  TestApp t;
  Application& app = t.app;
};

TEST_F(TextScoreOnScreen, EveryNoteStandsOnItsOwnLineOrSpaceUnderItsClef) {
  build(
      "staves 2\nbars 2\nclef 1 bass\nmusic 0\n| G5/2 D4/4 r/4 | <E4,C5>/1 |\n"
      "music 1\n| D3/2 G2/2 | F3/1 |\n");
  // The middle line is at 700 (B4 in the treble clef, D3 in the bass), a staff step 50 higher up;
  // a chord's notes each stand at their own pitch.
  struct Placed {
    int stave, bar;
    std::vector<int32_t> staff_y;
  };
  const Placed bars[] = {{0, 1, {450, 950}}, {0, 2, {900, 650}}, {1, 1, {700, 900}}, {1, 2, {600}}};
  for (const Placed& bar : bars) {
    SCOPED_TRACE(::testing::Message() << "stave " << bar.stave << " bar " << bar.bar);
    std::vector<int32_t> staff_y;
    for (int slot = 1; slot <= app.score.count(0, bar.stave, bar.bar); ++slot) {
      const ScoreEvent& e = app.score.event(0, bar.stave, bar.bar, slot);
      if (e.kind_code() != EventKind::Note && e.kind_code() != EventKind::ChordNote) continue;
      staff_y.push_back(e.StaffY);
      EXPECT_NE(e.GlyphChar, 0);
    }
    std::sort(staff_y.begin(), staff_y.end());
    std::vector<int32_t> expected = bar.staff_y;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(staff_y, expected);
  }
}

TEST_F(TextScoreOnScreen, TiesAndSlursAreDrawnAtTheirFirstNotesHeight) {
  build(kTiesAndSlur);
  Notation_DrawStave(app.notation_context());
  // Bar 1's beats lie 131.25 apart from 135, bar 2's 140 apart from 712. G5 stands at 450, above
  // the middle line: its ties are drawn above the notes. D4 (950) and A4 (750) lie below it.
  const std::set<Curve> first_row = curves({{135, 398, 450},             // G5 to G5 within bar 1
                                            {398, 712, 450},             // G5 over the bar line
                                            {852, 992, 950},             // the slur D4 to E4
                                            {1132, kStaveRight, 750}});  // A4 on into the next row
  // Half a beat before bar 3's first beat, to the A4 it ties to.
  const std::set<Curve> second_row = curves({{69, 135, 750}});
  EXPECT_EQ(drawn_curves(0), first_row);
  EXPECT_EQ(drawn_curves(1), second_row);
}

}  // namespace
}  // namespace vellora::test
