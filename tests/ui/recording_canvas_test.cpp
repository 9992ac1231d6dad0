#include "ui/recording_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vellora::ui {
namespace {

constexpr Colour kRed = 0x0000FF;

// Draws `first`, enough drawings elsewhere to reach the pruning, and `later` last: whether
// `first` is still in the list once the list has been pruned.
bool survives(const std::function<void(RecordingCanvas&)>& first,
              const std::function<void(RecordingCanvas&)>& later) {
  RecordingCanvas canvas;
  first(canvas);
  const DrawOp drawn = canvas.ops().front();
  for (size_t i = 2; i < RecordingCanvas::kPruneFrom; ++i)
    canvas.line(static_cast<double>(i), 0, static_cast<double>(i), 10, Pen{});
  later(canvas);
  EXPECT_LT(canvas.ops().size(), RecordingCanvas::kPruneFrom + 1) << "the list was not pruned";
  int found = 0;
  for (const DrawOp& op : canvas.ops()) found += op == drawn ? 1 : 0;
  return found == 1 && !(canvas.ops().back() == drawn);
}

TEST(RecordingCanvas, ADrawingOverAnEarlierOneAtTheSamePlaceHidesItForGood) {
  const Pen black{1, kBlack};
  const Pen red{1, kRed};
  const FontSpec music{"Vellora", 20};
  struct Case {
    const char* what;
    std::function<void(RecordingCanvas&)> first;
    std::function<void(RecordingCanvas&)> later;
    bool first_stays;
  };
  const Case cases[] = {
      {"the same line in another colour", [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, black); },
       [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, red); }, false},
      {"a line with another pen width", [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, black); },
       [&](RecordingCanvas& c) {
         c.line(1, 2, 3, 4, Pen{2, kRed});
       },
       true},
      {"a line moved by a fraction", [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, black); },
       [&](RecordingCanvas& c) { c.line(1, 2, 3, 4.5, black); }, true},
      {"a box filled and one not", [&](RecordingCanvas& c) { c.box(0, 0, 5, 5, black, true); },
       [&](RecordingCanvas& c) { c.box(0, 0, 5, 5, black, false); }, true},
      {"the same box in another colour", [&](RecordingCanvas& c) { c.box(0, 0, 5, 5, black, true); },
       [&](RecordingCanvas& c) { c.box(0, 0, 5, 5, red, true); }, false},
      {"the same arc", [&](RecordingCanvas& c) { c.arc(5, 5, 2, 0, 1, 1, black); },
       [&](RecordingCanvas& c) { c.arc(5, 5, 2, 0, 1, 1, red); }, false},
      {"an arc of another aspect", [&](RecordingCanvas& c) { c.arc(5, 5, 2, 0, 1, 1, black); },
       [&](RecordingCanvas& c) { c.arc(5, 5, 2, 0, 1, 0.5, black); }, true},
      {"the same text in another colour", [&](RecordingCanvas& c) { c.text(7, 8, "q", music, kBlack); },
       [&](RecordingCanvas& c) { c.text(7, 8, "q", music, kRed); }, false},
      {"another text at the place", [&](RecordingCanvas& c) { c.text(7, 8, "q", music, kBlack); },
       [&](RecordingCanvas& c) { c.text(7, 8, "h", music, kBlack); }, true},
      {"the text in another font", [&](RecordingCanvas& c) { c.text(7, 8, "q", music, kBlack); },
       [&](RecordingCanvas& c) {
         c.text(7, 8, "q", FontSpec{"Vellora", 20, true}, kBlack);
       },
       true},
      {"a line where a box was", [&](RecordingCanvas& c) { c.box(1, 2, 3, 4, black, false); },
       [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, black); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(survives(c.first, c.later), c.first_stays);
  }
}

TEST(RecordingCanvas, PruningKeepsTheOrderOfWhatStaysAndEveryLaterDrawing) {
  RecordingCanvas canvas;
  const Pen pen{1, kBlack};
  const FontSpec font{"Vellora", 20};
  // A highlight drawn over and over the same three notes, each time in the other colour.
  for (int round = 0; round < 3000; ++round)
    for (int note = 0; note < 3; ++note)
      canvas.text(10.0 * note, 5, "q", font, round % 2 == 0 ? kBlack : kRed);
  canvas.line(0, 0, 100, 0, pen);
  // Drawings elsewhere until the list is pruned again.
  size_t before = 0;
  int more = 0;
  do {
    before = canvas.ops().size();
    canvas.line(200.0 + more, 0, 200.0 + more, 10, pen);
    ++more;
  } while (canvas.ops().size() > before);
  const std::vector<DrawOp>& ops = canvas.ops();
  ASSERT_EQ(ops.size(), 4U + static_cast<size_t>(more));
  for (int note = 0; note < 3; ++note)
    EXPECT_EQ(ops[static_cast<size_t>(note)], DrawOp(DrawText{10.0 * note, 5, "q", font, kRed})) << note;
  EXPECT_EQ(ops[3], DrawOp(DrawLine{0, 0, 100, 0, pen}));
  for (int k = 0; k < more; ++k)
    EXPECT_EQ(ops[4 + static_cast<size_t>(k)], DrawOp(DrawLine{200.0 + k, 0, 200.0 + k, 10, pen})) << k;
}

// Draws `count` lines numbered from `first`, the line numbered `changed` a little lower.
void draw_lines(RecordingCanvas& canvas, int first, int count, int changed = -1) {
  for (int i = first; i < first + count; ++i) canvas.line(i, 0, i, i == changed ? 11 : 10, Pen{});
}

TEST(RecordingCanvas, ARedrawLeavesTheListAsClearingAndDrawingAgainWould) {
  const FontSpec music{"Vellora", 20};
  struct Case {
    const char* what;
    std::function<void(RecordingCanvas&)> before;
    std::function<void(RecordingCanvas&)> again;
    // Whether the list comes out other than it was: its revision moves on then, and otherwise it
    // stays unless the list is long enough to be pruned while it is drawn again.
    bool changes;
  };
  const auto lines = [](int first, int count, int changed = -1) {
    return [=](RecordingCanvas& c) { draw_lines(c, first, count, changed); };
  };
  const Case cases[] = {
      {"the same drawings", lines(0, 10), lines(0, 10), false},
      {"nothing before and nothing again", lines(0, 0), lines(0, 0), false},
      {"one drawing changed in the middle", lines(0, 10), lines(0, 10, 4), true},
      {"the first drawing changed", lines(0, 10), lines(0, 10, 0), true},
      {"the last drawing changed", lines(0, 10), lines(0, 10, 9), true},
      {"fewer drawings", lines(0, 10), lines(0, 6), true},
      {"more drawings", lines(0, 6), lines(0, 10), true},
      {"nothing drawn again", lines(0, 10), lines(0, 0), true},
      {"everything new", lines(0, 0), lines(0, 10), true},
      {"a drawing in another colour",
       [&](RecordingCanvas& c) {
         draw_lines(c, 0, 3);
         c.text(7, 8, "q", music, kBlack);
       },
       [&](RecordingCanvas& c) {
         draw_lines(c, 0, 3);
         c.text(7, 8, "q", music, kRed);
       },
       true},
      {"another text in the same place", [&](RecordingCanvas& c) { c.text(7, 8, "q", music, kBlack); },
       [&](RecordingCanvas& c) { c.text(7, 8, "h", music, kBlack); }, true},
      {"a box where a line was", [&](RecordingCanvas& c) { c.line(1, 2, 3, 4, Pen{}); },
       [&](RecordingCanvas& c) { c.box(1, 2, 3, 4, Pen{}, false); }, true},
      {"a highlight drawn over the picture after it",
       [&](RecordingCanvas& c) {
         draw_lines(c, 0, 5);
         c.line(2, 0, 2, 10, Pen{1, kRed});
       },
       lines(0, 5), true},
      // The list reaches the pruning while it is drawn again, and hidden drawings leave it.
      {"as long as the pruning, drawn over itself again",
       [&](RecordingCanvas& c) {
         draw_lines(c, 0, 100);
         draw_lines(c, 0, static_cast<int>(RecordingCanvas::kPruneFrom));
       },
       [&](RecordingCanvas& c) {
         draw_lines(c, 0, 100);
         draw_lines(c, 0, static_cast<int>(RecordingCanvas::kPruneFrom));
       },
       false},
      {"pruned before, shorter now",
       [&](RecordingCanvas& c) {
         for (int round = 0; round < 3; ++round)
           draw_lines(c, 0, static_cast<int>(RecordingCanvas::kPruneFrom));
       },
       lines(0, 50), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingCanvas fresh;
    c.again(fresh);
    RecordingCanvas canvas;
    c.before(canvas);
    const std::vector<DrawOp> before = canvas.ops();
    const uint64_t revision = canvas.revision();
    canvas.begin_redraw();
    c.again(canvas);
    canvas.end_redraw();
    EXPECT_EQ(canvas.ops(), fresh.ops());
    EXPECT_EQ(canvas.ops() != before, c.changes);
    if (c.changes) {
      EXPECT_NE(canvas.revision(), revision);
    } else if (before.size() < RecordingCanvas::kPruneFrom) {
      EXPECT_EQ(canvas.revision(), revision);
    }
    // Drawn on after the redraw, the list prunes as the fresh one does.
    draw_lines(fresh, 0, static_cast<int>(RecordingCanvas::kPruneFrom));
    draw_lines(canvas, 0, static_cast<int>(RecordingCanvas::kPruneFrom));
    EXPECT_EQ(canvas.ops(), fresh.ops());
  }
}

TEST(RecordingCanvas, ClearingDuringARedrawEndsIt) {
  RecordingCanvas canvas;
  draw_lines(canvas, 0, 10);
  canvas.begin_redraw();
  draw_lines(canvas, 0, 3);
  canvas.clear();
  // Drawn again from the start of what was kept, but after the clearing: recorded, not counted.
  draw_lines(canvas, 0, 2);
  canvas.end_redraw();
  RecordingCanvas fresh;
  draw_lines(fresh, 0, 2);
  EXPECT_EQ(canvas.ops(), fresh.ops());
}

}  // namespace
}  // namespace vellora::ui
