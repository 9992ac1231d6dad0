// The help is read in the program's own window: no browser is started, a topic scrolls to its
// place in the page, Escape puts the window away, and a missing page is reported.

#include "qt/help_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

#include "qt/desktop_platform.h"
#include "ui/scripted_dialogs.h"

namespace vellora::qt {
namespace {

// A help page long enough to scroll, its topic 2 far down.
void write_help_page(const QString& folder) {
  QFile page(folder + "/index.html");
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  QByteArray html = "<html><head><title>Test Help</title></head><body><h1 id=\"topic-1\">Start</h1>";
  for (int i = 0; i < 200; ++i) html += "<p>Filler line of the help text.</p>";
  html += "<h1 id=\"topic-2\">Goto</h1><p>Goto Page shows a page of the score.</p></body></html>";
  page.write(html);
}

TEST(HelpWindow, ATopicShowsItsPlaceInTheProgramAndEscapePutsItAway) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  write_help_page(folder.path());
  ui::ScriptedDialogs dialogs;
  DesktopHelp help(folder.path().toStdString(), dialogs);
  EXPECT_EQ(help.window(), nullptr);  // nothing is made before help is asked for

  help.show_topic(2);
  HelpWindow* window = help.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Test Help");
  // A window to a screen reader, which announces it as it opens, not a filler of no kind.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Window);
  EXPECT_EQ(window->browser().source().toLocalFile(), folder.filePath("index.html"));
  EXPECT_TRUE(window->browser().toPlainText().contains("Goto Page shows a page of the score."));
  EXPECT_GT(window->browser().verticalScrollBar()->value(), 0);  // scrolled down to the topic

  // The contents open at the top of the same window.
  help.show_contents();
  EXPECT_EQ(help.window(), window);
  EXPECT_EQ(window->browser().verticalScrollBar()->value(), 0);

  QTest::keyClick(&window->browser(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  help.show_topic(1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(dialogs.messages().empty());
}

// The window stands within the screen's room for windows, title bar and all, however small the
// screen: as it first opens, and again after it was moved half off the screen and put away.
TEST(HelpWindow, StandsWithinTheScreen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  write_help_page(folder.path());
  ui::ScriptedDialogs dialogs;
  DesktopHelp help(folder.path().toStdString(), dialogs);
  help.show_contents();
  HelpWindow* window = help.window();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->screen(), nullptr);
  const QRect room = window->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(window->frameGeometry())) << "the window runs off the screen";
  EXPECT_GT(window->frameGeometry().top() - room.top(), 0) << "no room is left for the title bar";
  window->move(room.right() - 100, room.bottom() - 100);
  QTest::keyClick(&window->browser(), Qt::Key_Escape);
  help.show_topic(1);
  EXPECT_TRUE(room.contains(window->frameGeometry())) << "the window opened again off the screen";
}

// The help belongs to the program's main window, which the window manager keeps it in front of:
// opened from a dialog of the main window, or while no window is active (a warning whose Help
// button was pressed is gone then), and the warning shown again, which brings the main window
// forward with it, leaves the help in sight.
TEST(HelpWindow, BelongsToTheMainWindowWhateverItWasOpenedFrom) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  write_help_page(folder.path());
  QMainWindow main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QMainWindow dialog(&main, Qt::Dialog);
  ui::ScriptedDialogs dialogs;
  DesktopHelp help(folder.path().toStdString(), dialogs);
  for (QWidget* active : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(active != nullptr ? "from a dialog" : "with no window active");
    if (active != nullptr) {
      active->show();
      active->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(active));
    } else {
      dialog.hide();
      main.hide();
      main.show();
      ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
    }
    help.show_topic(1);
    HelpWindow* window = help.window();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_EQ(window->windowType(), Qt::Dialog) << "a window of the ordinary kind is nobody's";
    QTest::keyClick(&window->browser(), Qt::Key_Escape);
  }
}

TEST(HelpWindow, AMissingPageIsReportedAndNoWindowOpens) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ui::ScriptedDialogs dialogs;
  DesktopHelp help(folder.path().toStdString(), dialogs);
  help.show_contents();
  EXPECT_EQ(help.window(), nullptr);
  EXPECT_EQ(dialogs.messages(),
            std::vector<std::string>{"The help page " + folder.filePath("index.html").toStdString() +
                                     " could not be opened."});
}

}  // namespace
}  // namespace vellora::qt
