// The notation window's stave pictures on screen: the page drawn into them shows, with its page
// number above the first stave, at the pictures' default size.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "program_desktop.h"

namespace vellora {
namespace {

// Whether any pixel of the rectangle is darker than mid grey.
bool inked(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) return true;
  return false;
}

TEST(StaveViewScreen, ThePageShowsWithItsNumberAboveTheFirstStaveAtEveryZoomStep) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  for (int16_t pic_height : {50, 110, 170}) {
    SCOPED_TRACE(pic_height);
    app.settings.Pic_Height = pic_height;
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
    app.edit_ports.redraw_page();
    QWidget* widget = d.front->widget(app.Form1.Picture1(0));
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->size(), QSize(10 * pic_height, pic_height));
    const QImage image = widget->grab().toImage();
    // Rows of picture units 500 (the top stave line) and 10 to 210 (the strip the number fills).
    const auto row = [pic_height](double y) { return static_cast<int>(y * pic_height / 1400); };
    const int columns = static_cast<int>(pic_height * 10 * 40 / 1324.0) + 1;  // 40 units from the left
    EXPECT_TRUE(inked(image, QRect(5 * pic_height, row(500) - 1, 10, 3)));
    EXPECT_TRUE(inked(image, QRect(0, row(10), columns, row(210) - row(10))));
    EXPECT_FALSE(inked(image, QRect(5 * pic_height, row(100), 10, row(300) - row(100))));
  }
}

}  // namespace
}  // namespace vellora
