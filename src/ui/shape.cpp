#include "ui/shape.h"

#include <utility>

namespace vellora::ui {

Shape::Shape(Window* owner, std::string name, int index) : Control(owner, std::move(name), ControlKind::Shape, index) {}

void Shape::set_bounds(const ShapeBounds& bounds) {
  if (bounds_ == bounds) return;
  bounds_ = bounds;
  notify();
}

}  // namespace vellora::ui
