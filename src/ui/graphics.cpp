/*
 * Turns drawing statements into canvas calls, adding the font, colour and pen width the object
 * holds. Text calls also move the text position, by measured sizes scaled to surface units.
 */
#include "ui/graphics.h"

#include "base/number_text.h"

namespace vellora::ui {

void Graphics::Print(const std::string& text) {
  canvas_->text(CurrentX, CurrentY, text, Font, ForeColor);
  CurrentX = 0;
  CurrentY += TextHeight();
}

void Graphics::PrintOn(const std::string& text) {
  canvas_->text(CurrentX, CurrentY, text, Font, ForeColor);
  CurrentX += TextWidth(text);
}

std::string Graphics::number_text(double value) {
  // The qualified name is needed: a plain number_text would find this member and call itself
  // without end.
  const std::string digits = vellora::number_text(value);
  return (value < 0 ? digits : " " + digits) + " ";
}

void Graphics::Line(double x1, double y1, double x2, double y2, Colour colour) {
  canvas_->line(x1, y1, x2, y2, Pen{DrawWidth, colour});
}

void Graphics::Circle(double cx, double cy, double radius, Colour colour) {
  // Equal start and end angles ask the canvas for the whole ellipse, and aspect 1 makes it a
  // circle.
  canvas_->arc(cx, cy, radius, 0, 0, 1, Pen{DrawWidth, colour});
}

void Graphics::Circle(double cx, double cy, double radius, Colour colour, double start, double end,
                      double aspect) {
  canvas_->arc(cx, cy, radius, start, end, aspect, Pen{DrawWidth, colour});
}

void Graphics::Cls() {
  canvas_->clear();
  CurrentX = 0;
  CurrentY = 0;
}

double Graphics::TextWidth(const std::string& text) const {
  return measure_->width(text, Font) * units_per_point_x_;
}

double Graphics::TextHeight() const { return measure_->line_height(Font) * units_per_point_y_; }

}  // namespace vellora::ui
