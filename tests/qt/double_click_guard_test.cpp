// A click that brings a window up under the pointer, as a click on a note with the articulation
// tool brings up the Articulation dialog: the second click of the double-click made there reaches
// no control of the new window, while a click of its own there does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "qt/program_desktop.h"
#include "windows/dialogs/articulation_dialog.h"

namespace vellora {
namespace {

// A press and a release of the left button at the place `global` of the screen, in `window`, at
// the time `time` (milliseconds, as the window system counts them).
void click_at(QWindow* window, QPoint global, int time) {
  const QPointF local = window->mapFromGlobal(global);
  qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                      Qt::NoModifier, time);
  qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                      Qt::NoModifier, time + 10);
  QApplication::processEvents();
}

TEST(DoubleClickGuard, TheSecondClickOfADoubleClickDoesNotReachAWindowTheFirstBroughtUp) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  app.SplashVel.unload();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  ArticulationDialog& dialog = app.Articulation;
  dialog.show();
  QWidget* box = d.front->widget(dialog.staccatissimo_check);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
  // The box stands over the main frame: a click there first reaches the frame.
  const QPoint global = box->mapToGlobal(box->rect().center());
  ASSERT_TRUE(d.frame->frameGeometry().contains(global));
  const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  struct Case {
    const char* what;
    int later;  // from the first click to the second
    int ticked;
  };
  for (const Case& c : {Case{"a double-click", 50, 0}, Case{"two clicks", 2 * interval, 1}}) {
    SCOPED_TRACE(c.what);
    dialog.hide();
    QApplication::processEvents();
    const int start = QTest::lastMouseTimestamp + 10 * interval;
    click_at(d.frame->windowHandle(), global, start);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box->window()));
    click_at(box->window()->windowHandle(), global, start + c.later);
    QTest::lastMouseTimestamp = start + c.later + 10 * interval;
    EXPECT_EQ(dialog.staccatissimo_check.value(), c.ticked);
    dialog.staccatissimo_check.set_value(0);
  }
  dialog.hide();
}

}  // namespace
}  // namespace vellora
