#include "qt/painter_canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "qt/conversions.h"

namespace vellora::qt {

namespace {
// A picture with no scale of its own measures in twips.
double factor(double pixels, double scale) { return scale != 0 ? pixels / scale : 1.0 / ui::kTwipsPerPixel; }
}  // namespace

QIcon drawn_icon(const ui::RecordingCanvas& face, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PainterCanvas canvas(painter, size, 0, 0, ui::kWhite);  // no scale of its own: twips
  face.replay(canvas);
  return QIcon(pixmap);
}

PainterCanvas::PainterCanvas(QPainter& painter, QSizeF pixel_size, double scale_width, double scale_height,
                             ui::Colour background, double dots_per_inch, double pen_scale)
    : painter_(painter),
      pixel_size_(pixel_size),
      x_factor_(factor(pixel_size.width(), scale_width)),
      y_factor_(factor(pixel_size.height(), scale_height)),
      background_(background),
      dots_per_inch_(dots_per_inch),
      pen_scale_(pen_scale) {
  painter_.setBackgroundMode(Qt::TransparentMode);
}

void PainterCanvas::clear() { painter_.fillRect(QRectF(QPointF(0, 0), pixel_size_), qt_colour(background_)); }

void PainterCanvas::use_pen(const ui::Pen& pen) {
  QPen qpen(qt_colour(pen.colour));
  qpen.setWidthF(std::max(1.0, pen.width * pen_scale_));
  painter_.setPen(qpen);
  painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, const ui::Pen& pen) {
  use_pen(pen);
  painter_.drawLine(map(x1, y1), map(x2, y2));
}

void PainterCanvas::box(double x1, double y1, double x2, double y2, const ui::Pen& pen, bool filled) {
  use_pen(pen);
  if (filled) painter_.setBrush(qt_colour(pen.colour));
  painter_.drawRect(QRectF(map(x1, y1), map(x2, y2)).normalized());
}

void PainterCanvas::arc(double cx, double cy, double radius, double start, double end, double aspect,
                        const ui::Pen& pen) {
  use_pen(pen);
  // The radius is in horizontal units and names the longer half-axis: the horizontal one for an
  // aspect below 1, the vertical one above.
  const double r = std::abs(radius * x_factor_);
  const double rx = aspect > 1 ? r / aspect : r;
  const double ry = aspect > 1 ? r : r * aspect;
  const QPointF centre = map(cx, cy);
  const QRectF bounds(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  if (start == end) {
    painter_.drawEllipse(bounds);
    return;
  }
  double span = end - start;
  if (span < 0) span += 2 * std::numbers::pi;
  // Qt counts sixteenths of a degree, counter-clockwise from east like the program.
  constexpr double kSixteenths = 16 * 180 / std::numbers::pi;
  painter_.drawArc(bounds, static_cast<int>(std::lround(start * kSixteenths)),
                   static_cast<int>(std::lround(span * kSixteenths)));
}

void PainterCanvas::text(double x, double y, const std::string& text, const ui::FontSpec& font,
                         ui::Colour colour) {
  QFont qfont = qt_font(font, dots_per_inch_);
  // Unhinted outlines stand where the font puts them, at every size: a note head on its line.
  qfont.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF metrics(qfont, painter_.device());
  const QPointF top_left = map(x, y);
  // Under a clip (a neighbour's drawing reaching into a picture) a text wholly outside it is not
  // made into outlines at all.
  if (painter_.hasClipping()) {
    const QRectF extent(top_left, QSizeF(metrics.horizontalAdvance(to_qstring(text)), metrics.height()));
    const double slack = metrics.height();  // an italic's overhang, a glyph beyond its advance
    if (!painter_.clipBoundingRect().intersects(extent.adjusted(-slack, -slack, slack, slack))) return;
  }
  // The outlines are filled at the exact position, not moved to the nearest pixel row: at the
  // smallest zoom step a pixel row is half a staff step.
  QPainterPath path;
  path.addText(QPointF(top_left.x(), top_left.y() + metrics.ascent()), qfont, to_qstring(text));
  // Smoothed like any text on screen; a dot smaller than a pixel still shows.
  const bool smoothed = painter_.testRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.fillPath(path, qt_colour(colour));
  painter_.setRenderHint(QPainter::Antialiasing, smoothed);
}

}  // namespace vellora::qt
