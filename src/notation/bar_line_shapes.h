#pragma once
// The strokes and dots of the bar-line events, as the notation window and the printed page both
// draw them from the event's x: a thick stroke at x (a thin one for the double bar), a thin one
// beside it, and the repeat dots on the side the repeat goes; and the labels of volta brackets.

#include <cstdint>

#include "score/score_event.h"
#include "ui/graphics.h"

namespace vellora {

struct BarLineShape {
  int16_t value;
  bool thick;
  double thin_dx;
  bool dots;
  double dots_dx;
};

inline constexpr BarLineShape kBarLineShapes[] = {
    {DblBar, false, -4, false, 0},
    {RptEBar, true, -4, true, -8},
    {RptSBar, true, 4, true, 8},
    {EndBar, true, -4, false, 0},
};

// The shape of a bar-line event's value; nullptr for a value that is no bar line.
inline const BarLineShape* bar_line_shape(int32_t value) {
  for (const BarLineShape& shape : kBarLineShapes)
    if (shape.value == value) return &shape;
  return nullptr;
}

// The label over a volta bracket: "E." (1.) over the first-time bar, "F." (2.) over the second;
// nullptr for any other value, whose bracket has no label.
inline const char* volta_label(int32_t value) {
  return value == FirstTime ? "E." : value == SecondTime ? "F." : nullptr;
}

// The pens of a bar line: its thick stroke, and its thin one, which the surface keeps afterwards.
struct BarLinePens {
  double thick;
  double thin;
};

// The strokes of `shape` at x, 200 above and below the stave's middle line at `middle`, and its
// repeat dots 50 either side of it.
void draw_bar_line_strokes(ui::Graphics& g, const BarLineShape& shape, double x, double middle,
                           const BarLinePens& pens);

// A volta bracket along `line_y` from just before the event at x to `right`, with a hook down at
// each end, and its label at x, `label_y`, when the value has one.
void draw_volta_bracket(ui::Graphics& g, double x, double right, double line_y, double label_y,
                        int32_t value);

}  // namespace vellora
