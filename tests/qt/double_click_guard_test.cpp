// A click that brings a window up under the pointer, as a click on a note with the articulation
// tool brings up the Articulation dialog: the second click of the double-click made there reaches
// no control of the new window, while a click of its own there does, and the double-click goes on
// to the place below where it began.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "qt/one_note_desktop.h"
#include "qt/program_desktop.h"
#include "score/score_event.h"
#include "windows/dialogs/articulation_dialog.h"
#include "windows/notation/notation_window.h"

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

// With the staccato tool, a double-click on a note the Articulation dialog comes up over at the
// first click: the double-click reaches the note, whose staccato it toggles, and the dialog shows
// the note's marks after it; the box under the pointer takes nothing.
TEST(DoubleClickGuard, ADoubleClickGoesOnToTheNoteADialogCameUpOver) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  const int32_t id = test::show_one_note(d);
  ui::Toolbar& palette = app.main_frame.palette_bar;
  for (int n = 1; n <= palette.button_count(); ++n)
    if (palette.button(n).key == "Stcto") palette.click_button(n);
  app.tool.Tool_State = EventKind::Note;
  QApplication::processEvents();

  // The note's head: beat 2 of the first bar, on the middle line, in the picture's scale.
  QWidget* stave = d.front->widget(app.notation_window.stave_views(0));
  ASSERT_NE(stave, nullptr);
  const QPoint global = test::one_note_on_screen(d, *stave);
  // The dialog comes up with its first box over the note.
  ArticulationDialog& dialog = app.Articulation;
  dialog.set_geometry({(global.x() - 20) * ui::kTwipsPerPixel, (global.y() - 60) * ui::kTwipsPerPixel,
                       dialog.geometry().width, dialog.geometry().height});
  const int start =
      QTest::lastMouseTimestamp + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
  click_at(stave->window()->windowHandle(), global, start);
  ASSERT_TRUE(dialog.visible());
  QWidget* shown = d.front->widget(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
  ASSERT_TRUE(shown->frameGeometry().contains(global)) << "the dialog is not over the note";
  click_at(shown->windowHandle(), global, start + 50);
  QTest::lastMouseTimestamp = start + 50 + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
  EXPECT_EQ(locate_event(app.score, id)->Flags, EventFlags::Staccato);
  EXPECT_EQ(dialog.staccato_check.value(), 1);
  for (const ui::CheckBox* box :
       {&dialog.staccatissimo_check, &dialog.mezzo_staccato_check, &dialog.martellato_check,
        &dialog.tenuto_check, &dialog.accent_check, &dialog.swell_check})
    EXPECT_EQ(box->value(), 0) << box->name();
  dialog.hide();
}

}  // namespace
}  // namespace vellora
