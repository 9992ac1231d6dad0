#pragma once
// The drawing surface that notation, the stave preview and printing draw through, in the
// surface's own scale with a transparent text background.

#include <string>

#include "ui/geometry.h"

namespace vellora::ui {

struct Pen {
  double width = 1;
  Colour colour = kBlack;
  bool operator==(const Pen&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void clear() = 0;
  virtual void line(double x1, double y1, double x2, double y2, const Pen& pen) = 0;
  virtual void box(double x1, double y1, double x2, double y2, const Pen& pen, bool filled) = 0;
  // An ellipse arc around (cx, cy): angles in radians counter-clockwise from east; aspect is
  // height over width; start == end draws the whole ellipse.
  virtual void arc(double cx, double cy, double radius, double start, double end, double aspect,
                   const Pen& pen) = 0;
  // Text with its top-left corner at (x, y); bytes are Windows-1252 (or font character codes).
  virtual void text(double x, double y, const std::string& text, const FontSpec& font,
                    Colour colour) = 0;
};

}  // namespace vellora::ui
