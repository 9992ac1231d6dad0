#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <variant>

#include "ui/picture_box.h"
#include "ui/recording_canvas.h"

namespace vellora::ui {
namespace {

// A measure with round numbers: every character 10 points wide, every line 20 points high.
class TenPointMeasure : public TextMeasure {
 public:
  double width(const std::string& text, const FontSpec&) const override { return 10.0 * text.size(); }
  double line_height(const FontSpec&) const override { return 20; }
};

TEST(GraphicsTest, WritingEndsTheLineOrLeavesThePositionAfterTheText) {
  RecordingCanvas canvas;
  Graphics g(canvas);
  const TenPointMeasure measure;
  g.set_text_measure(measure);
  g.set_units_per_point(2, 3);
  g.Font = FontSpec{"Vellora", 20};
  g.ForeColor = 0x0000FF;
  g.CurrentX = 100;
  g.CurrentY = 50;
  g.PrintOn("ab");
  EXPECT_DOUBLE_EQ(g.CurrentX, 140);  // two characters of 10 points, 2 units a point
  EXPECT_DOUBLE_EQ(g.CurrentY, 50);
  g.Print("c");
  EXPECT_DOUBLE_EQ(g.CurrentX, 0);
  EXPECT_DOUBLE_EQ(g.CurrentY, 110);  // one line of 20 points, 3 units a point
  ASSERT_EQ(canvas.ops().size(), 2u);
  EXPECT_EQ(std::get<DrawText>(canvas.ops()[0]),
            (DrawText{100, 50, "ab", FontSpec{"Vellora", 20}, 0x0000FF}));
  EXPECT_EQ(std::get<DrawText>(canvas.ops()[1]), (DrawText{140, 50, "c", FontSpec{"Vellora", 20}, 0x0000FF}));
}

TEST(GraphicsTest, LinesAndCirclesTakeThePenWidthAndColour) {
  RecordingCanvas canvas;
  Graphics g(canvas);
  g.DrawWidth = 3;
  g.ForeColor = 0x00FF00;
  g.Line(1, 2, 3, 4);
  g.Circle(10, 20, 5);
  g.Circle(10, 20, 5, 0xFF0000, 0.5, 2.5, 0.25);
  ASSERT_EQ(canvas.ops().size(), 3u);
  EXPECT_EQ(std::get<DrawLine>(canvas.ops()[0]), (DrawLine{1, 2, 3, 4, Pen{3, 0x00FF00}}));
  EXPECT_EQ(std::get<DrawArc>(canvas.ops()[1]), (DrawArc{10, 20, 5, 0, 0, 1, Pen{3, 0x00FF00}}));
  EXPECT_EQ(std::get<DrawArc>(canvas.ops()[2]), (DrawArc{10, 20, 5, 0.5, 2.5, 0.25, Pen{3, 0xFF0000}}));
}

TEST(GraphicsTest, NumbersCarryABlankForTheSignAndOneAfter) {
  EXPECT_EQ(Graphics::number_text(12), " 12 ");
  EXPECT_EQ(Graphics::number_text(-3), "-3 ");
  EXPECT_EQ(Graphics::number_text(0), " 0 ");
}

TEST(GraphicsTest, APictureMeasuresTextInItsOwnScaleAtItsSize) {
  PictureBox picture(nullptr, "Picture1");
  const TenPointMeasure measure;
  picture.graphics().set_text_measure(measure);
  // Unscaled, a picture measures in twips: 20 a point.
  EXPECT_DOUBLE_EQ(picture.graphics().TextHeight(), 400);
  // A stave picture: 1324 x 1400 units over 1650 x 1650 twips (110 pixels high).
  picture.set_geometry(Geometry{0, 0, 1650, 1650});
  picture.set_scale(1324, 1400);
  EXPECT_DOUBLE_EQ(picture.graphics().TextWidth("a"), 10 * 1324.0 / 1650 * 20);
  EXPECT_DOUBLE_EQ(picture.graphics().TextHeight(), 20 * 1400.0 / 1650 * 20);
}

// The units follow every change of the size or the scale, in whatever order they come, and a change
// to the values held leaves them as they are.
TEST(GraphicsTest, APictureMeasuresAgainAfterItsSizeOrScaleChanges) {
  struct Step {
    const char* change;
    void (*apply)(PictureBox&);
    double scale_width, scale_height, width, height;  // what the picture holds after the step
  };
  const Step steps[] = {
      {"size",
       [](PictureBox& p) {
         p.set_geometry(Geometry{0, 0, 1650, 1650});
       },
       0, 0, 1650, 1650},
      {"scale", [](PictureBox& p) { p.set_scale(1324, 1400); }, 1324, 1400, 1650, 1650},
      {"taller",
       [](PictureBox& p) {
         p.set_geometry(Geometry{0, 0, 1650, 3300});
       },
       1324, 1400, 1650, 3300},
      {"same scale", [](PictureBox& p) { p.set_scale(1324, 1400); }, 1324, 1400, 1650, 3300},
      {"wider scale", [](PictureBox& p) { p.set_scale(2648, 1400); }, 2648, 1400, 1650, 3300},
      {"moved, same size",
       [](PictureBox& p) {
         p.set_geometry(Geometry{15, 30, 1650, 3300});
       },
       2648, 1400, 1650, 3300},
  };
  PictureBox picture(nullptr, "Picture1");
  const TenPointMeasure measure;
  picture.graphics().set_text_measure(measure);
  for (const Step& step : steps) {
    step.apply(picture);
    const double per_point_x = step.scale_width > 0 ? step.scale_width / step.width * 20 : 20;
    const double per_point_y = step.scale_height > 0 ? step.scale_height / step.height * 20 : 20;
    EXPECT_DOUBLE_EQ(picture.graphics().TextWidth("ab"), 2 * 10 * per_point_x) << step.change;
    EXPECT_DOUBLE_EQ(picture.graphics().TextHeight(), 20 * per_point_y) << step.change;
  }
}

}  // namespace
}  // namespace vellora::ui
