/*
 * Stores the rectangle and notifies only when the new bounds differ, so repeating a placement
 * triggers nothing.
 */
#include "ui/shape.h"

#include <utility>

#include "ui/assign_if_changed.h"

namespace vellora::ui {

Shape::Shape(Window* owner, std::string name, int index)
    : Control(owner, std::move(name), ControlKind::Shape, index) {}

void Shape::set_bounds(const ShapeBounds& bounds) {
  if (assign_if_changed(bounds_, bounds)) notify();
}

}  // namespace vellora::ui
