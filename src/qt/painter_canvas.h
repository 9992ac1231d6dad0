#pragma once
// The canvas on a QPainter: coordinates in the surface's own scale are mapped onto its pixels,
// while pen widths stay in pixels (a printer's own, times the pen scale) and font sizes in points,
// as the program draws them. Text has a transparent background.

#include <QIcon>
#include <QPainter>

#include "ui/canvas.h"
#include "ui/recording_canvas.h"

namespace vellora::qt {

// A face the program draws for a button, in twips, as an icon `size` pixels large on a
// transparent ground.
QIcon drawn_icon(const ui::RecordingCanvas& face, QSize size);

class PainterCanvas : public ui::Canvas {
 public:
  // The surface is `pixel_size` pixels large and `scale_width` x `scale_height` units in its own
  // scale; `background` is what clear() paints. A pen `pen_scale` pixels wide is drawn for each
  // unit of its width (never thinner than one pixel).
  PainterCanvas(QPainter& painter, QSizeF pixel_size, double scale_width, double scale_height,
                ui::Colour background, double dots_per_inch = 96, double pen_scale = 1);

  void clear() override;
  void line(double x1, double y1, double x2, double y2, const ui::Pen& pen) override;
  void box(double x1, double y1, double x2, double y2, const ui::Pen& pen, bool filled) override;
  void arc(double cx, double cy, double radius, double start, double end, double aspect,
           const ui::Pen& pen) override;
  // The bytes reach the font as Windows-1252 characters, so a program font places its glyphs at
  // the Unicode points of those characters.
  void text(double x, double y, const std::string& text, const ui::FontSpec& font,
            ui::Colour colour) override;

 private:
  QPointF map(double x, double y) const { return {x * x_factor_, y * y_factor_}; }
  void use_pen(const ui::Pen& pen);

  QPainter& painter_;
  QSizeF pixel_size_;
  double x_factor_;
  double y_factor_;
  ui::Colour background_;
  double dots_per_inch_;
  double pen_scale_;
};

}  // namespace vellora::qt
