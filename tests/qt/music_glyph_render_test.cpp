// The music font on screen: every family of glyphs printed through the pictures' canvas at its
// cell top stands on its line or space at the smallest, the default and the largest zoom step.
// A glyph's place is checked on a magnified stave (700 pixels high), where a pixel row is a
// twenty-fifth of a staff step; at the zoom steps its ink must lie where the magnified one's does,
// within half a staff step: the glyphs keep their size and place relative to the stave.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/build_folders.h"
#include "qt/painter_canvas.h"

namespace vellora::qt {
namespace {

constexpr double kScaleWidth = 1324;
constexpr double kScaleHeight = 1400;
constexpr double kHalfStep = 25;
constexpr double kX = 400;  // where the glyph's event stands across
constexpr double kMagnified = 700;

// Columns and rows of the picture, in its units, over which the ink is weighed.
struct Window {
  double left, right, top, bottom;
};

class Render {
 public:
  // A stave picture `pic_height` pixels high, ten times as wide; only the columns near the glyph
  // are kept.
  explicit Render(double pic_height) : height_(pic_height), x_factor_(10 * pic_height / kScaleWidth) {
    const int columns = std::max(40, static_cast<int>(120 * x_factor_));
    first_column_ = static_cast<int>(kX * x_factor_) - columns / 2;
    image_ = QImage(columns, static_cast<int>(pic_height), QImage::Format_RGB32);
    image_.fill(Qt::white);
  }

  void print(const std::string& glyph, double cell_top) {
    QPainter painter(&image_);
    painter.translate(-first_column_, 0);
    PainterCanvas canvas(painter, QSizeF(10 * height_, height_), kScaleWidth, kScaleHeight, ui::kWhite);
    const double size = static_cast<int>(height_ / 2.5);
    canvas.text(kX - 4, cell_top, glyph, {.name = "Vellora", .size = size}, ui::kBlack);
  }

  // The centre of the ink's darkness inside the window, in picture units down.
  std::optional<double> ink_centre(const Window& w) const {
    double weight = 0, moment = 0;
    each_ink(w, [&](double y, double ink) {
      weight += ink;
      moment += ink * y;
    });
    if (weight == 0) return std::nullopt;
    return moment / weight;
  }

  // The middle between the highest and the lowest row of solid ink inside the window.
  std::optional<double> ink_middle(const Window& w) const {
    std::optional<double> top, bottom;
    each_ink(w, [&](double y, double ink) {
      if (ink < 128) return;
      top = std::min(top.value_or(y), y);
      bottom = std::max(bottom.value_or(y), y);
    });
    if (!top) return std::nullopt;
    return (*top + *bottom) / 2;
  }

 private:
  template <typename Visit>
  void each_ink(const Window& w, Visit visit) const {
    const double y_factor = height_ / kScaleHeight;
    for (int row = 0; row < image_.height(); ++row) {
      const double y = (row + 0.5) / y_factor;
      if (y < w.top || y > w.bottom) continue;
      const auto* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(row));
      for (int column = 0; column < image_.width(); ++column) {
        const double x = (column + first_column_ + 0.5) / x_factor_;
        if (x < w.left || x > w.right || pixels[column] == 0xFFFFFFFF) continue;
        visit(y, 255.0 - qGray(pixels[column]));
      }
    }
  }

  double height_;
  double x_factor_;
  int first_column_;
  QImage image_;
};

// A glyph printed at a cell top, and where its ink (or the part of it in `window`, for a note
// whose stem and flags would pull the centre away from the head) belongs on the stave.
// Signs that fill a space between lines (time signature figures) are placed by the middle of
// their extent rather than by their ink, which the shape of a figure pulls up or down.
enum class Place { Centre, Middle };

struct Glyph {
  std::string text;
  double cell_top;
  double place;  // 0: no musical centre to check, only that the zoom steps keep it
  Window window = {0, kScaleWidth, -2000, 3400};
  Place by = Place::Centre;
};

const Window kWhole{0, kScaleWidth, -2000, 3400};

Window head_of_up_stem(double staff_y) { return {kX - 3, kX + 4, staff_y - 100, staff_y + 100}; }
Window head_of_down_stem(double staff_y) { return {kX - 2, kX + 5, staff_y - 100, staff_y + 100}; }
// The bowl of a flat, without most of its stem.
Window flat_bowl(double staff_y) { return {0, kScaleWidth, staff_y - 60, staff_y + 60}; }

std::vector<Glyph> glyphs() {
  std::vector<Glyph> all;
  // Note heads alone, on a line and in a space: their own cell tops for each stem direction.
  for (double s : {700.0, 650.0, 900.0, 350.0}) {
    for (const char* up : {"'", "i", "j", "e", "z", "$"}) all.push_back({up, s - 640, s});
    for (const char* down : {"y", "k", "l", "f"}) all.push_back({down, s - 350, s});
    // Notes with stems and flags: the head on the staff position.
    for (const char* up : {"M", "C", "Q", "S", "D", "H"}) all.push_back({up, s - 640, s, head_of_up_stem(s)});
    for (const char* down : {"m", "c", "q", "s", "d", "h"})
      all.push_back({down, s - 350, s, head_of_down_stem(s)});
    // Accidentals beside a note, and the dot after it.
    all.push_back({"+", s - 550, s});
    all.push_back({"#", s - 560, s});
    all.push_back({"*", s - 650, s});
    all.push_back({"-", s - 640, s, flat_bowl(s)});
    all.push_back({".", s - 670, s});
  }
  // Time signatures fill the halves of the stave; common time and alla breve stand on the middle.
  for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
    all.push_back({digit, -10, 600, kWhole, Place::Middle});
    all.push_back({digit, 190, 800, kWhole, Place::Middle});
  }
  all.push_back({"N", 150, 700, kWhole, Place::Middle});
  all.push_back({"n", 150, 700, kWhole, Place::Middle});
  // Small digits of measure numbers and tuplets: centred 700 below their cell top.
  for (const char* digit : {"R", "E", "F", "G", "I", "J", "K", "L", "O", "P"}) all.push_back({digit, 0, 700});
  // Clefs, rests and the symbols: the steps must keep them where the magnified stave has them.
  for (auto [clef, top] : {std::pair{"T", 360.0},
                           {"A", 210.0},
                           {"A", 105.0},
                           {"B", 180.0},
                           {"t", 280.0},
                           {"a", 140.0},
                           {"b", 80.0}})
    all.push_back({clef, top, 0});
  for (auto [rest, top] : {std::pair{"V", -40.0},
                           {"U", 10.0},
                           {"W", 100.0},
                           {"X", 130.0},
                           {"Y", 220.0},
                           {"Z", 220.0},
                           {"[", 220.0}})
    all.push_back({rest, top, 0});
  for (const char* symbol : {"p", "(", ")", "=", "&", ",", "<", ">", "u", "v"})
    all.push_back({symbol, 100, 0});
  return all;
}

class MusicGlyphRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(QFontDatabase::addApplicationFont(
                  QString::fromStdString((vellora::build_font_folder() / "vellora.ttf").string())),
              -1);
  }
};

TEST_F(MusicGlyphRender, EveryGlyphStandsOnItsLineOrSpaceAtEveryZoomStep) {
  for (const Glyph& g : glyphs()) {
    SCOPED_TRACE("\"" + g.text + "\" at cell top " + std::to_string(g.cell_top));
    Render magnified(kMagnified);
    magnified.print(g.text, g.cell_top);
    const std::optional<double> place =
        g.by == Place::Middle ? magnified.ink_middle(g.window) : magnified.ink_centre(g.window);
    ASSERT_TRUE(place.has_value()) << "no ink";
    if (g.place != 0) {
      EXPECT_NEAR(*place, g.place, kHalfStep);
    }
    // The whole glyph, stem and flags too, must lie at every step where it lies magnified.
    const std::optional<double> reference = magnified.ink_centre(kWhole);
    // 50 %, 250 % and 400 %.
    for (double pic_height : {30.0, 110.0, 170.0}) {
      SCOPED_TRACE(pic_height);
      Render step(pic_height);
      step.print(g.text, g.cell_top);
      const std::optional<double> centre = step.ink_centre(kWhole);
      ASSERT_TRUE(centre.has_value()) << "no ink";
      EXPECT_NEAR(*centre, *reference, kHalfStep);
    }
  }
}

}  // namespace
}  // namespace vellora::qt
