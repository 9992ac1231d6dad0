#include "ui/recording_canvas.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vellora::ui
