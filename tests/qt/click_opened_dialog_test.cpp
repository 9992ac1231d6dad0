// A dialog the first click of a double-click on a note brings up has the keyboard when the
// double-click ends, although the window system gave the main frame the keyboard again at the
// second press, as it does at every press in a window that is not the active one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "qt/one_note_desktop.h"
#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "score/score_event.h"
#include "windows/notation/notation_window.h"

namespace vellora {
namespace {

void mouse_at(QWindow* window, QPoint global, QEvent::Type type, int time) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  qt_handleMouseEvent(window, window->mapFromGlobal(global), global, held, Qt::LeftButton, type,
                      Qt::NoModifier, time);
  QApplication::processEvents();
}

struct ClickCase {
  const char* name;
  // Chooses the tool or mode whose click on a note opens the dialog.
  std::function<void(test::ProgramDesktop&)> choose;
  const char* window;
  const char* first;
};

class ClickOpenedDialog : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickOpenedDialog, HasTheKeyboardWhenTheDoubleClickEnds) {
  test::ProgramDesktop d;
  Application& app = d.t.app;
  test::show_one_note(d);
  GetParam().choose(d);
  ui::Window* window = nullptr;
  for (ui::Window* w : app.windows())
    if (w->name() == GetParam().window) window = w;
  ASSERT_NE(window, nullptr);
  window->hide();
  QApplication::processEvents();

  // The note's head: beat 2 of the first bar, on the middle line, in the picture's scale.
  QWidget* stave = d.front->widget(app.notation_window.stave_views(0));
  ASSERT_NE(stave, nullptr);
  const QPoint global = test::one_note_on_screen(d, *stave);
  // The dialog comes up beside the note, not over it.
  window->set_geometry({(global.x() + 150) * ui::kTwipsPerPixel, (global.y() + 40) * ui::kTwipsPerPixel,
                        window->geometry().width, window->geometry().height});
  QWindow* frame = stave->window()->windowHandle();
  const int start =
      QTest::lastMouseTimestamp + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
  mouse_at(frame, global, QEvent::MouseButtonPress, start);
  mouse_at(frame, global, QEvent::MouseButtonRelease, start + 10);
  ASSERT_TRUE(window->visible());
  QWidget* dialog = d.front->widget(*window);
  ASSERT_TRUE(test::active_window_settles_on(dialog));
  ASSERT_FALSE(dialog->frameGeometry().contains(global)) << "the dialog came up over the note";
  mouse_at(frame, global, QEvent::MouseButtonPress, start + 50);
  // The window system makes the window pressed in active, with the control clicked.
  d.frame->activateWindow();
  ASSERT_TRUE(test::active_window_settles_on(d.frame));
  mouse_at(frame, global, QEvent::MouseButtonRelease, start + 60);
  QTest::lastMouseTimestamp = start + 60 + 10 * QGuiApplication::styleHints()->mouseDoubleClickInterval();
  EXPECT_TRUE(test::active_window_settles_on(dialog));
  EXPECT_TRUE(test::keyboard_settles_on(d.front->widget(*window->find_control(GetParam().first))));
  window->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ClickOpenedDialog,
    ::testing::Values(ClickCase{"Staccato",
                                [](test::ProgramDesktop& d) {
                                  ui::Toolbar& palette = d.t.app.main_frame.palette_bar;
                                  for (int n = 1; n <= palette.button_count(); ++n)
                                    if (palette.button(n).key == "Stcto") palette.click_button(n);
                                  d.t.app.tool.Tool_State = EventKind::Note;
                                },
                                "Articulation", "Check7"},
                      ClickCase{"EventInfo",
                                [](test::ProgramDesktop& d) { ASSERT_TRUE(d.menu("EventInfo")); }, "Form4",
                                "Text3"}),
    [](const ::testing::TestParamInfo<ClickCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace vellora
