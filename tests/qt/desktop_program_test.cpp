// The program as it starts on the desktop: the splash over the main frame, the palette in its
// left panel beside the notation window, the menus and tool strips working through Qt.

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "qt/front_end.h"
#include "qt/settling_checks.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// Runs the program on its Qt front end with scripted dialogs, and checks that the two sides agree.
// The fixture builds the front end over the test application's windows, shows the main frame and
// keeps the Qt window behind it. The tests then act on one side, by mouse, key or window close in
// Qt or by a call on the application's own objects, and read the result from widgets, tool state
// or recorded messages. Each test waits for the frame to be exposed before it goes on.
struct FrontEndDesktop {
  FrontEndDesktop() {
    front = std::make_unique<qt::FrontEnd>(t.app.windows(), t.dialogs);
    t.app.main_frame.show();
    // The cast gives null if the frame is not backed by a QMainWindow; the first test asserts this
    // before using it.
    frame = qobject_cast<QMainWindow*>(front->widget(t.app.main_frame));
  }
  // Finds a button by the object name of its default action, and gives null when no button carries
  // the key. The frame must already hold Toolbar2.
  QToolButton* palette_button(const QString& key) const {
    for (QToolButton* button : frame->findChild<QWidget*>("Toolbar2")->findChildren<QToolButton*>())
      if (button->defaultAction() != nullptr && button->defaultAction()->objectName() == key) return button;
    return nullptr;
  }

  // Declared before the front end so that it is destroyed after it: the front end is built on this
  // object's windows and dialogs.
  test::TestApp t;
  std::unique_ptr<qt::FrontEnd> front;
  QMainWindow* frame = nullptr;
};

TEST(DesktopProgram, StartsWithTheSplashOverTheMainFrameAndItsMenusAndStrips) {
  FrontEndDesktop d;
  ASSERT_NE(d.frame, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* splash = d.front->widget(d.t.app.SplashVel);
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(splash->size(), QSize(480, 285));

  QStringList menus;
  for (QAction* menu : d.frame->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus,
            (QStringList{"&File", "&Edit", "&View", "&Tools", "&Options", "&MIDI", "St&yles", "&Help"}));
  auto* actions = d.frame->findChild<QToolBar*>("Toolbar1");
  ASSERT_NE(actions, nullptr);
  // A separator is an action too, so one added to the strip would change this count.
  EXPECT_EQ(actions->actions().size(), 4);

  // The palette stands in the left panel, beside the document area, every button with its face.
  QWidget* panel = d.front->widget(d.t.app.main_frame.palette_panel);
  QMdiArea* area = d.frame->findChild<QMdiArea*>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(area, nullptr);
  // Both edges are mapped into the frame's coordinates to be comparable. The panel's width is one
  // past its last pixel, so a panel at 0 that is 100 wide may touch an area starting at 100.
  EXPECT_LE(panel->mapTo(d.frame, QPoint(panel->width(), 0)).x(), area->mapTo(d.frame, QPoint(0, 0)).x());
  const QList<QToolButton*> buttons = d.frame->findChild<QWidget*>("Toolbar2")->findChildren<QToolButton*>();
  EXPECT_EQ(buttons.size(), 30);
  for (QToolButton* button : buttons) {
    EXPECT_FALSE(button->icon().isNull()) << button->accessibleName().toStdString();
    EXPECT_FALSE(button->accessibleName().isEmpty());
  }
  EXPECT_GT(d.palette_button("Crot")->geometry().x(), d.palette_button("SBreve")->geometry().x());

  // The notation window takes the document area; the braille window waits hidden.
  QMdiSubWindow* notation = qobject_cast<QMdiSubWindow*>(d.front->widget(d.t.app.notation_window));
  ASSERT_NE(notation, nullptr);
  EXPECT_TRUE(test::settles([&] { return notation->width() == area->viewport()->width(); }));
  EXPECT_FALSE(d.front->widget(d.t.app.braille_window)->isVisible());

  // Ten seconds on, the timer closes the splash.
  d.t.app.main_frame.splash_timer.fire();
  EXPECT_FALSE(splash->isVisible());
}

TEST(DesktopProgram, PaletteClicksAndToolKeysReachTheTools) {
  FrontEndDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QToolButton* quaver_rest = d.palette_button("QRest");
  ASSERT_NE(quaver_rest, nullptr);
  QTest::mouseClick(quaver_rest, Qt::LeftButton);
  EXPECT_EQ(d.t.app.tool.Tool2_Key, "QRest");
  EXPECT_EQ(d.t.app.tool.Duration_Code, 8);
  EXPECT_TRUE(quaver_rest->isChecked());
  EXPECT_FALSE(d.palette_button("Crot")->isChecked());
  // A second click on it switches the palette off.
  QTest::mouseClick(quaver_rest, Qt::LeftButton);
  EXPECT_EQ(d.t.app.tool.Tool_State, 0);
  EXPECT_FALSE(quaver_rest->isChecked());

  // The frame must be the active window for its shortcut to fire, so the splash goes first.
  d.t.app.SplashVel.unload();
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  QTest::keyClick(d.frame, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(d.t.app.tool.Edit_Mode, EditMode::ModeDelete);
  EXPECT_TRUE(d.frame->findChild<QToolBar*>("Toolbar1")->actions()[2]->isChecked());
}

TEST(DesktopProgram, TheExitQuestionsCancelKeepsTheFrameOpen) {
  FrontEndDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.reg.Score_Changed = true;
  // The answer is set beforehand because close() runs the close handler, question included, before
  // it returns.
  d.t.dialogs.answer_message(ui::MsgAnswer::Cancel);
  d.frame->close();
  EXPECT_EQ(d.t.dialogs.messages(),
            std::vector<std::string>{"Do you wish to Save your Current Work before Exiting?"});
  EXPECT_TRUE(d.frame->isVisible());
  EXPECT_FALSE(d.t.app.quit_requested());
  EXPECT_TRUE(d.t.fakes.fonts.removed.empty());
}

}  // namespace
}  // namespace vellora
