// What the notation window shows over its stave pictures for the engine: the playback cursor and
// the half of the system line in view.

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

}  // namespace vellora
