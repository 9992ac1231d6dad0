#pragma once
// A rectangle shape drawn over a picture box, placed in that picture's own scale (not in twips).

#include <string>

#include "ui/control.h"
#include "ui/geometry.h"

namespace vellora::ui {

class Shape : public Control {
 public:
  Shape(Window* owner, std::string name, int index = -1);

  const ShapeBounds& bounds() const { return bounds_; }
  void set_bounds(const ShapeBounds& bounds);

 private:
  ShapeBounds bounds_;
};

}  // namespace vellora::ui
