// What the notation window shows over its stave pictures for the engine: the playback cursor, the
// half of the system line in view, the selection rectangle and the wedge of a hairpin drag.

#include "windows/notation/notation_window.h"

namespace vellora {

void NotationWindow::show_playback_cursor(int line, double x) {
  if (!playback_cursors.loaded(line)) return;
  ui::Line& cursor = playback_cursors(line);
  ui::LineEnds ends = cursor.ends();
  ends.X1 = x;
  ends.X2 = x;
  cursor.set_ends(ends);
  cursor.set_visible(true);
}

void NotationWindow::hide_playback_cursor(int line) {
  if (playback_cursors.loaded(line)) playback_cursors(line).set_visible(false);
}

void NotationWindow::show_line_half(bool second_half) {
  horizontal_scroll_bar.set_value(second_half ? horizontal_scroll_bar.max() : horizontal_scroll_bar.min());
}

void NotationWindow::follow_line_half(bool second_half) {
  const ui::ScrollBar& across = horizontal_scroll_bar;
  if (across.value() == (second_half ? across.max() : across.min())) return drop_line_half_follow();
  half_to_follow_ = second_half;
  // Further movements in the same half leave the wait running: it counts from the first.
  pointer_follow_timer.set_enabled(true);
}

void NotationWindow::drop_line_half_follow() {
  half_to_follow_.reset();
  pointer_follow_timer.set_enabled(false);
}

void NotationWindow::clear_selection(int line) {
  ui::Shape& band = selection_boxes(line);
  band.set_bounds({});
  band.set_visible(false);
}

ui::LineEnds NotationWindow::take_hairpin_wedge(int line) {
  wedge_upper_legs(line).set_visible(false);
  wedge_lower_legs(line).set_visible(false);
  return wedge_upper_legs(line).ends();
}

void NotationWindow::clear_hairpin_wedge(int line) {
  wedge_lower_legs(line).set_ends({});
  wedge_upper_legs(line).set_ends({});
}

}  // namespace vellora
