#pragma once
// A rectangle shape drawn over a picture box, placed in that picture's own scale (not in twips).

#include <string>

#include "ui/control.h"

namespace vellora::ui {

struct ShapeBounds {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const ShapeBounds&) const = default;
};

class Shape : public Control {
 public:
  Shape(Window* owner, std::string name, int index = -1);

  const ShapeBounds& bounds() const { return bounds_; }
  void set_bounds(const ShapeBounds& bounds);

 private:
  ShapeBounds bounds_;
};

}  // namespace vellora::ui
