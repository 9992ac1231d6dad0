/*
 * Keeps a line's end points and notifies observers when they change; saved control states do not
 * include them.
 */
#include "ui/line.h"

#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

Line::Line(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Line, index) {}

void Line::set_ends(const LineEnds& ends) {
  if (assign_if_changed(ends_, ends)) notify();
}

}  // namespace vellora::ui
