// What the notation window shows over its stave pictures for the engine: the playback cursor, the
// half of the system line in view, the selection rectangle and the wedge of a hairpin drag.

#include "windows/notation/notation_window.h"

namespace vellora {

void NotationWindow::show_playback_cursor(int line, double x) {
  if (!Line1.loaded(line)) return;
  ui::Line& cursor = Line1(line);
  ui::LineEnds ends = cursor.ends();
  ends.X1 = x;
  ends.X2 = x;
  cursor.set_ends(ends);
  cursor.set_visible(true);
}

void NotationWindow::hide_playback_cursor(int line) {
  if (Line1.loaded(line)) Line1(line).set_visible(false);
}

void NotationWindow::show_line_half(bool second_half) {
  HScroll1.set_value(second_half ? HScroll1.max() : HScroll1.min());
}

void NotationWindow::clear_selection(int line) {
  ui::Shape& band = Shape1(line);
  band.set_bounds({});
  band.set_visible(false);
}

ui::LineEnds NotationWindow::take_hairpin_wedge(int line) {
  Line2(line).set_visible(false);
  Line3(line).set_visible(false);
  return Line2(line).ends();
}

void NotationWindow::clear_hairpin_wedge(int line) {
  Line3(line).set_ends({});
  Line2(line).set_ends({});
}

}  // namespace vellora
