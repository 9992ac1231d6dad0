#pragma once
// A canvas that keeps what was drawn as a display list: picture boxes hold their content this way
// and tests compare it.

#include <string>
#include <variant>
#include <vector>

#include "ui/canvas.h"

namespace vellora::ui {

struct DrawLine {
  double x1, y1, x2, y2;
  Pen pen;
  bool operator==(const DrawLine&) const = default;
};
struct DrawBox {
  double x1, y1, x2, y2;
  Pen pen;
  bool filled;
  bool operator==(const DrawBox&) const = default;
};
struct DrawArc {
  double cx, cy, radius, start, end, aspect;
  Pen pen;
  bool operator==(const DrawArc&) const = default;
};
struct DrawText {
  double x, y;
  std::string text;
  FontSpec font;
  Colour colour;
  bool operator==(const DrawText&) const = default;
};
using DrawOp = std::variant<DrawLine, DrawBox, DrawArc, DrawText>;

class RecordingCanvas : public Canvas {
 public:
  void clear() override { ops_.clear(); }
  void line(double x1, double y1, double x2, double y2, const Pen& pen) override;
  void box(double x1, double y1, double x2, double y2, const Pen& pen, bool filled) override;
  void arc(double cx, double cy, double radius, double start, double end, double aspect,
           const Pen& pen) override;
  void text(double x, double y, const std::string& text, const FontSpec& font, Colour colour) override;

  const std::vector<DrawOp>& ops() const { return ops_; }
  // Replays the display list onto another canvas (the screen or a printer).
  void replay(Canvas& target) const;

 private:
  std::vector<DrawOp> ops_;
};

}  // namespace vellora::ui
