#include "qt/front_end.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "support/test_app.h"

namespace vellora {
namespace {

QAction* find_action(const QList<QAction*>& actions, const QString& name) {
  for (QAction* action : actions)
    if (action->objectName() == name) return action;
  return nullptr;
}

TEST(FrontEnd, StartsWithTheMainFrameTheNotationWindowShownAndTheBrailleWindowHidden) {
  test::TestApp t;
  qt::FrontEnd front(t.app.windows(), t.dialogs);
  t.app.main_frame.show();

  auto* frame = qobject_cast<QMainWindow*>(front.widget(t.app.main_frame));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Vellora");
  auto* area = frame->findChild<QMdiArea*>();
  ASSERT_NE(area, nullptr);
  std::map<QString, bool> documents;
  for (QMdiSubWindow* sub : area->subWindowList()) documents[sub->windowTitle()] = sub->isVisible();
  // The notation window; any other document window (the progress window) stays hidden until it
  // is needed.
  EXPECT_EQ(documents.at("Notation - Untitled"), true);
  // The braille window is hidden, and while hidden it stands outside the area.
  EXPECT_FALSE(front.widget(t.app.braille_window)->isVisible());
  EXPECT_EQ(documents.count("Braille - Untitled"), 0U);
  for (const auto& [title, visible] : documents) {
    if (title != "Notation - Untitled") {
      EXPECT_FALSE(visible) << title.toStdString();
    }
  }

  // The palette starts with the crotchet down, as the start-up tools leave it; its buttons are
  // named by their tooltips.
  QAction* crotchet = find_action(frame->findChildren<QAction*>(), "Crot");
  ASSERT_NE(crotchet, nullptr);
  EXPECT_TRUE(crotchet->isChecked());
  QToolButton* face = nullptr;
  for (QToolButton* button : frame->findChild<QWidget*>("Toolbar2")->findChildren<QToolButton*>())
    if (button->defaultAction() == crotchet) face = button;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->accessibleName(), "Crotchet");
}

TEST(FrontEnd, FileExitByItsShortcutUnloadsTheMainFrameAndAsksToQuit) {
  test::TestApp t;
  qt::FrontEnd front(t.app.windows(), t.dialogs);
  t.app.main_frame.show();
  auto* frame = qobject_cast<QMainWindow*>(front.widget(t.app.main_frame));
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

  QAction* exit = find_action(frame->findChildren<QAction*>(), "Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), "E&xit");
  EXPECT_EQ(exit->shortcut(), QKeySequence("Ctrl+F4"));

  QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(t.app.quit_requested());
  EXPECT_FALSE(t.app.main_frame.loaded());
  EXPECT_FALSE(frame->isVisible());
}

}  // namespace
}  // namespace vellora
