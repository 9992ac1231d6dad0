#pragma once
// A straight line drawn over a picture box, its two end points in that picture's own scale.

#include <string>

#include "ui/control.h"
#include "ui/geometry.h"

namespace vellora::ui {

class Line : public Control {
 public:
  Line(Window* owner, std::string name, int index = -1);

  const LineEnds& ends() const { return ends_; }
  void set_ends(const LineEnds& ends);

 private:
  LineEnds ends_;
};

}  // namespace vellora::ui
