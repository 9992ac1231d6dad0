#include "ui/line.h"

#include <utility>

namespace vellora::ui {

Line::Line(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Line, index) {}

void Line::set_ends(const LineEnds& ends) {
  if (ends_ == ends) return;
  ends_ = ends;
  notify();
}

}  // namespace vellora::ui
