/*
 * Draws a stave and its joins outwards from the middle line, with one helper stroking three
 * uprights in the order its caller lists them.
 */
#include "notation/stave_frame.h"

#include <array>

#include "notation/stave_row_edges.h"
#include "ui/graphics.h"

namespace vellora {
namespace {

constexpr double kHalfStave = 200;

void uprights(ui::Graphics& g, const std::array<double, 3>& xs, double y1, double y2) {
  for (double x : xs) g.Line(x, y1, x, y2);
}

}  // namespace

void draw_empty_stave(ui::Graphics& g, double mid) {
  for (double offset : {-200.0, -100.0, 0.0, 100.0, 200.0})
    g.Line(kStaveLeft, mid + offset, kStaveRight, mid + offset);
  uprights(g, {kStaveLeft, kStaveRight, kStaveBarLine}, mid - kHalfStave, mid + kHalfStave);
}

void join_stave_down(ui::Graphics& g, bool first_of_system, double mid, double row_bottom) {
  const std::array<double, 3> xs = first_of_system ? std::array{kStaveLeft, kStaveRight, kStaveBarLine}
                                                   : std::array{kStaveLeft, kStaveBarLine, kStaveRight};
  // With `mid` 700 and `row_bottom` 1400 the joins run from 900 to 1400, starting exactly where
  // the stave's own uprights stop, so a change to kHalfStave moves both together.
  uprights(g, xs, mid + kHalfStave, row_bottom);
}

void join_stave_up(ui::Graphics& g, double mid, double row_top) {
  uprights(g, {kStaveLeft, kStaveBarLine, kStaveRight}, mid - kHalfStave, row_top);
}

}  // namespace vellora
