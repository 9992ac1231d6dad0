#include "qt/front_end.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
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
  t.app.MDIForm1.show();

  auto* frame = qobject_cast<QMainWindow*>(front.widget(t.app.MDIForm1));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "Vellora");
  auto* area = frame->findChild<QMdiArea*>();
  ASSERT_NE(area, nullptr);
  std::map<QString, bool> documents;
  for (QMdiSubWindow* sub : area->subWindowList()) documents[sub->windowTitle()] = sub->isVisible();
  // The progress window is a child of the main frame too, hidden until a long operation shows it.
  EXPECT_EQ(documents,
            (std::map<QString, bool>{
                {"Notation - Untitled", true}, {"Braille - Untitled", false}, {"MIDI Load", false}}));

  // The palette starts with the crotchet down, as the start-up tools leave it.
  QAction* crotchet = nullptr;
  for (QToolBar* bar : frame->findChildren<QToolBar*>())
    if (QAction* a = find_action(bar->actions(), "Crot")) crotchet = a;
  ASSERT_NE(crotchet, nullptr);
  EXPECT_TRUE(crotchet->isChecked());
  EXPECT_EQ(frame->findChild<QToolBar*>("Toolbar2")->widgetForAction(crotchet)->accessibleName(), "Crotchet");
}

TEST(FrontEnd, FileExitByItsShortcutUnloadsTheMainFrameAndAsksToQuit) {
  test::TestApp t;
  qt::FrontEnd front(t.app.windows(), t.dialogs);
  t.app.MDIForm1.show();
  auto* frame = qobject_cast<QMainWindow*>(front.widget(t.app.MDIForm1));
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

  QAction* exit = find_action(frame->findChildren<QAction*>(), "Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), "E&xit");
  EXPECT_EQ(exit->shortcut(), QKeySequence("Ctrl+F4"));

  QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(t.app.quit_requested());
  EXPECT_FALSE(t.app.MDIForm1.loaded());
  EXPECT_FALSE(frame->isVisible());
}

}  // namespace
}  // namespace vellora
