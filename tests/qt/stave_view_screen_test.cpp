// The notation window's stave pictures on screen: the page drawn into them shows, with its page
// number above the first stave, at the pictures' default size; what stands above the first stave
// shows above it, as on paper; and the stave view with the keyboard shows that it has it.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "program_desktop.h"
#include "score/score_event.h"
#include "score/score_tables.h"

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
    QWidget* widget = d.front->widget(app.notation_window.stave_views(0));
    ASSERT_NE(widget, nullptr);
    // The first picture shows the band above it too.
    const int band = app.notation_window.top_band();
    ASSERT_EQ(widget->size(), QSize(10 * pic_height, band + pic_height));
    const QImage image = widget->grab().toImage();
    // Rows of picture units 500 (the top stave line) and 10 to 210 (the strip the number fills).
    const auto row = [pic_height, band](double y) { return band + static_cast<int>(y * pic_height / 1400); };
    const int columns = static_cast<int>(pic_height * 10 * 40 / 1324.0) + 1;  // 40 units from the left
    EXPECT_TRUE(inked(image, QRect(5 * pic_height, row(500) - 1, 10, 3)));
    EXPECT_TRUE(inked(image, QRect(0, row(10), columns, row(210) - row(10))));
    EXPECT_FALSE(inked(image, QRect(5 * pic_height, row(100), 10, row(300) - row(100))));
  }
}

// A text placed at the top of the first stave view stands partly above it, as the sheet prints it:
// the window leaves a band above the first stave where that part shows; the stave views below keep
// their place one under the other.
TEST(StaveViewScreen, ATextAboveTheFirstStaveShowsWholeAboveIt) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  app.SplashVel.unload();
  test::make_empty_score(app, 1, 8);
  test::add_event(app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::Expression,
                             .Beat = 1,
                             .GlyphChar = store_text_string(app.score, "Allegro"),
                             .StaffY = 0});
  app.settings.Pic_Height = 110;
  app.edit_ports.Unload_Stave_Views();
  app.edit_ports.Notation_DefineStaves();
  app.edit_ports.redraw_page();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* first = d.front->widget(app.notation_window.stave_views(0));
  QWidget* second = d.front->widget(app.notation_window.stave_views(1));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  QWidget* page = first->parentWidget();
  const QImage image = page->grab().toImage();
  // The picture's top in the window, and the 100 units above it, where the text's top stands.
  const int top = app.notation_window.stave_views(0).geometry().top / ui::kTwipsPerPixel;
  const int reach = 100 * 110 / 1400;
  ASSERT_GE(top - reach, 0) << "no room above the first stave";
  EXPECT_TRUE(inked(image, QRect(0, top - reach, first->width(), reach)));
  EXPECT_EQ(second->geometry().top(), top + 110) << "the second stave view does not follow the first";
}

TEST(StaveViewScreen, TheStaveViewWithTheKeyboardShowsAFrame) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  app.SplashVel.unload();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* stave = d.front->widget(app.notation_window.stave_views(1));
  ASSERT_NE(stave, nullptr);
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  stave->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([stave] { return stave->hasFocus(); }));
  const QImage with_keyboard = stave->grab().toImage();
  stave->clearFocus();
  ASSERT_FALSE(stave->hasFocus());
  EXPECT_TRUE(stave->grab().toImage() != with_keyboard)
      << "the stave view with the keyboard does not show it";
}

}  // namespace
}  // namespace vellora
