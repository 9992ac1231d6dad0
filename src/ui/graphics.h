#pragma once
// The drawing statements of a picture or a printed sheet: a text position, a font, a fore colour
// and a pen width carried from one statement to the next over a canvas, in the surface's own
// scale. Text is placed by the top-left corner of its first character's cell; writing a text
// either ends the line (the position moves to the surface's left edge, one line height lower) or
// leaves the position just right of the text.

#include <string>

#include "ui/canvas.h"
#include "ui/geometry.h"
#include "ui/text_measure.h"

namespace vellora::ui {

class Graphics {
 public:
  explicit Graphics(Canvas& canvas) : canvas_(&canvas) {}

  // The text position, the font, the colour of lines and text, and the pen width in pixels.
  double CurrentX = 0;
  double CurrentY = 0;
  FontSpec Font;
  Colour ForeColor = kBlack;
  double DrawWidth = 1;

  // How many of the surface's units one point spans across and down (a picture's scale over its
  // size; 20 on a surface measured in twips).
  void set_units_per_point(double x, double y) {
    units_per_point_x_ = x;
    units_per_point_y_ = y;
  }
  void set_text_measure(const TextMeasure& measure) { measure_ = &measure; }
  Canvas& canvas() { return *canvas_; }

  // Writes `text` at the text position and ends the line.
  void Print(const std::string& text);
  // Writes `text` at the text position and leaves the position right after it.
  void PrintOn(const std::string& text);
  // A number as it is printed: a blank (or the minus sign) before its digits and a blank after.
  static std::string number_text(double value);

  void Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ForeColor); }
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  // A whole circle, or an elliptical arc: angles in radians counter-clockwise from east, aspect
  // the vertical over the horizontal half-axis.
  void Circle(double cx, double cy, double radius) { Circle(cx, cy, radius, ForeColor); }
  void Circle(double cx, double cy, double radius, Colour colour);
  void Circle(double cx, double cy, double radius, Colour colour, double start, double end, double aspect);
  // Clears the surface and puts the text position at the top left.
  void Cls();

  // The advance of `text` and the height of one line in the current font, in surface units.
  double TextWidth(const std::string& text) const;
  double TextHeight() const;

 private:
  Canvas* canvas_;
  const TextMeasure* measure_ = &estimated_text_measure();
  double units_per_point_x_ = 20;
  double units_per_point_y_ = 20;
};

}  // namespace vellora::ui
