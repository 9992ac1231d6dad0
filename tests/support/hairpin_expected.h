#pragma once
// Hairpin markers as the hairpin tool writes them, and the wedge a marker is expected to be drawn
// with, on a stave picture or a printed row.

#include <cstdint>
#include <vector>

#include "score/score_event.h"
#include "ui/recording_canvas.h"

namespace vellora::test {

// A marker of `kind` at `beat`, `tick` whose Value says which end it is, with the far end's x
// (GlyphY) and the wedge's centre height (StaffY) the tool gives both markers.
inline ScoreEvent hairpin_marker(int16_t kind, int32_t value, int beat, int tick, int32_t end_x, int32_t y,
                                 int32_t flags = 0) {
  return ScoreEvent{.Kind = kind,
                    .Beat = static_cast<int16_t>(beat),
                    .Ticks = tick,
                    .Value = value,
                    .Duration = 0,
                    .Flags = flags,
                    .GlyphY = end_x,
                    .GlyphChar = 0,
                    .StaffY = y};
}

// The two strokes of a wedge from `x0` to `x1` about the height `y`, 100 either side at its open
// end: a crescendo opens towards `x1`, a diminuendo closes there.
inline std::vector<ui::DrawLine> expected_wedge(int16_t kind, double x0, double x1, double y,
                                                const ui::Pen& pen) {
  if ((kind & KindMask) == EventKind::Crescendo)
    return {{x0, y, x1, y - 100, pen}, {x0, y, x1, y + 100, pen}};
  return {{x0, y - 100, x1, y, pen}, {x0, y + 100, x1, y, pen}};
}

}  // namespace vellora::test
