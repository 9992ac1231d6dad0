#include "notation/bar_line_shapes.h"

namespace vellora {
namespace {

constexpr double kStrokeFromMiddle = 200;
// Repeat dots are circles this wide around the two middle spaces of the stave.
constexpr double kDotRadius = 1;
constexpr double kDotFromMiddle = 50;
// The bracket starts this far before its event, and its hooks reach this far down.
constexpr double kBracketBeforeEvent = 48;
constexpr double kBracketHook = 200;

}  // namespace

void draw_bar_line_strokes(ui::Graphics& g, const BarLineShape& shape, double x, double middle,
                           const BarLinePens& pens) {
  const double top = middle - kStrokeFromMiddle;
  const double bottom = middle + kStrokeFromMiddle;
  // The double bar's second line is a thin one at x itself.
  g.DrawWidth = shape.thick ? pens.thick : pens.thin;
  g.Line(x, top, x, bottom);
  g.DrawWidth = pens.thin;
  g.Line(x + shape.thin_dx, top, x + shape.thin_dx, bottom);
  if (shape.dots) {
    g.Circle(x + shape.dots_dx, middle - kDotFromMiddle, kDotRadius);
    g.Circle(x + shape.dots_dx, middle + kDotFromMiddle, kDotRadius);
  }
}

void draw_volta_bracket(ui::Graphics& g, double x, double right, double line_y, double label_y,
                        int32_t value) {
  const double left = x - kBracketBeforeEvent;
  g.Line(left, line_y, right, line_y);
  g.Line(left, line_y, left, line_y + kBracketHook);
  g.Line(right, line_y, right, line_y + kBracketHook);
  const char* label = volta_label(value);
  if (label == nullptr) return;
  g.CurrentX = x;
  g.CurrentY = label_y;
  g.Print(label);
}

}  // namespace vellora
