#pragma once
// A straight line drawn over a picture box, its two end points in that picture's own scale.

#include <string>

#include "ui/control.h"

namespace vellora::ui {

struct LineEnds {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
  bool operator==(const LineEnds&) const = default;
};

class Line : public Control {
 public:
  Line(Window* owner, std::string name, int index = -1);

  const LineEnds& ends() const { return ends_; }
  void set_ends(const LineEnds& ends);

 private:
  LineEnds ends_;
};

}  // namespace vellora::ui
