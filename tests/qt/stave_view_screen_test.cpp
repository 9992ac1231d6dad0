// The notation window's stave pictures on screen: the page drawn into them shows, with its page
// number above the first stave, at the pictures' default size; what stands above the first stave
// shows above it, and what reaches beyond any view shows next to it, as on paper; a dynamic reads at
// every zoom step; and the stave view with the keyboard shows that it has it.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>

#include "program_desktop.h"
#include "score/score_event.h"
#include "score/score_tables.h"
#include "score/zoom_steps.h"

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

// The ink within `area`, as the smallest rectangle holding every pixel clearly darker than the
// white ground (the views without the keyboard draw in grey); an empty rectangle when there is none.
QRect ink_box(const QImage& image, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.valid(x, y) && qGray(image.pixel(x, y)) < 192) box |= QRect(x, y, 1, 1);
  return box;
}

// A one-stave score with an expression at beat 2 of bar `bar` (stave picture (bar - 1) / 2), its
// words `text` standing from 100 above `staff_y`, shown at the zoom step `pic_height`.
struct ExpressionDesktop : test::ProgramDesktop {
  ExpressionDesktop() {
    t.app.SplashVel.unload();
    test::make_empty_score(t.app, 1, 8);
  }
  void add(int16_t bar, const std::string& text, int32_t staff_y) {
    test::add_event(t.app, 0, 0, bar,
                    ScoreEvent{.Kind = EventKind::Expression,
                               .Beat = 2,
                               .GlyphChar = store_text_string(t.app.score, text),
                               .StaffY = staff_y});
  }
  void show(int16_t pic_height) {
    Application& app = t.app;
    app.settings.Pic_Height = pic_height;
    app.edit_ports.Unload_Stave_Views();
    app.edit_ports.Notation_DefineStaves();
    app.edit_ports.redraw_page();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
  }
  // Stave view `line` as it shows on screen, its bands with it.
  QImage view(int line) { return front->widget(t.app.notation_window.stave_views(line))->grab().toImage(); }
  // The band above and below it, in pixels.
  int band_above(int line) {
    return t.app.notation_window.stave_views(line).reach_above() / ui::kTwipsPerPixel;
  }
  int band_below(int line) {
    return t.app.notation_window.stave_views(line).reach_below() / ui::kTwipsPerPixel;
  }
  // The x of beat 2 of a bar that opens a line, in pixels of the picture.
  int beat_2_x(int16_t pic_height) const {
    return static_cast<int>((135 + 131.25) * 10 * pic_height / 1324.0);
  }
};

// Words that reach beyond a stave view's edge show whole: the part below a view shows in the view
// under it, the part above a view in the view over it, and the part below the last view in a band
// under it, as the sheet prints them, at every zoom step.
TEST(StaveViewScreen, WordsReachingBeyondAStaveViewShowInTheViewNextToIt) {
  ExpressionDesktop d;
  d.add(1, "WWW", 1450);  // from 1350 down, past the bottom of the first view
  d.add(3, "WWW", -100);  // from 200 above the top of the second view
  d.add(7, "WWW", 1450);  // past the bottom of the last view of the page
  for (int16_t pic_height : {30, 110, 170}) {
    SCOPED_TRACE(pic_height);
    d.show(pic_height);
    const int last = d.t.app.notation_draw.Stave_Pictures - 1;
    ASSERT_EQ(last, 3);
    const int x = d.beat_2_x(pic_height);
    const int reach = std::max(2, 150 * pic_height / 1400);  // 150 units beyond an edge
    const QImage first = d.view(0);
    const QImage second = d.view(1);
    const QImage lowest = d.view(last);
    ASSERT_GT(d.band_below(last), reach);
    struct Strip {
      const char* where;
      const QImage& image;
      int top;
    };
    for (const Strip& strip : {Strip{"under the first view", second, d.band_above(1)},
                               Strip{"over the second view", first, first.height() - reach},
                               Strip{"under the last view", lowest, lowest.height() - d.band_below(last)}}) {
      SCOPED_TRACE(strip.where);
      EXPECT_FALSE(ink_box(strip.image, QRect(x, strip.top, 30, reach)).isEmpty());
    }
  }
}

// A dynamic reads at every zoom step: however small the staves are drawn, its words are drawn at
// least a readable size.
TEST(StaveViewScreen, AnExpressionReadsAtEveryZoomStep) {
  ExpressionDesktop d;
  d.add(1, "mf", 1100);
  for (const ZoomStep& step : kZoomSteps) {
    SCOPED_TRACE(step.value);
    d.show(step.pic_height);
    const int top = d.band_above(0) + 1000 * step.pic_height / 1400;
    const QRect ink = ink_box(d.view(0), QRect(d.beat_2_x(step.pic_height) - 2, top - 2, 40, 30));
    // Bold italic m and f at 11 pixels: the f reaches from above the m to below the line.
    EXPECT_GE(ink.height(), 8);
    EXPECT_GE(ink.width(), 11);
  }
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
