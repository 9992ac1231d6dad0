#include "qt/painter_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vellora::qt {
namespace {

bool inked(const QImage& image, int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); }

// The lowest inked row above the line at row 50, in columns x0..x1-1.
int lowest_ink_above_line(const QImage& image, int x0, int x1) {
  int last = -1;
  for (int y = 0; y < 45; ++y)
    for (int x = x0; x < x1; ++x)
      if (inked(image, x, y)) last = y;
  return last;
}

// 200 x 100 pixels showing 400 x 1000 units: the two axes scale differently, as a stave view does.
TEST(PainterCanvas, MapsPositionsButKeepsCirclesRoundAndTextInPoints) {
  QImage image(200, 100, QImage::Format_RGB32);
  QPainter painter(&image);
  PainterCanvas canvas(painter, image.size(), 400, 1000, ui::kWhite);
  canvas.clear();
  canvas.line(0, 500, 400, 500, {});
  canvas.arc(300, 500, 40, 0, 0, 1, {});  // radius in horizontal units: 20 pixels both ways
  canvas.box(20, 800, 60, 900, {.colour = 0xFF0000}, true);
  canvas.text(0, 0, "I", {.name = "Liberation Sans", .size = 15}, ui::kBlack);
  painter.end();

  EXPECT_TRUE(inked(image, 60, 50));
  EXPECT_FALSE(inked(image, 60, 48));
  EXPECT_TRUE(inked(image, 150, 30));   // top of the circle
  EXPECT_TRUE(inked(image, 170, 49));   // its right side
  EXPECT_FALSE(inked(image, 150, 40));  // inside: not filled
  EXPECT_EQ(image.pixelColor(20, 85), QColor(0, 0, 255));
  // 15 points at 96 dpi are 20 pixels: the glyph lies in the top rows, and the background of
  // the text stays as it was.
  const int bottom = lowest_ink_above_line(image, 0, 10);
  EXPECT_GT(bottom, 10);
  EXPECT_LT(bottom, 22);
  EXPECT_FALSE(inked(image, 12, 5));
}

}  // namespace
}  // namespace vellora::qt
