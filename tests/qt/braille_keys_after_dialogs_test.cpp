// The braille window under the program's real dialogs: the Return that confirms a dialog is
// released after the dialog has closed, where the keyboard went back, in the braille window's text.
// That release is of no key pressed there, and changes nothing the window holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/application.h"
#include "braille/layout/page_numbering.h"
#include "platform/fake_platform.h"
#include "qt/front_end.h"
#include "qt/qt_dialogs.h"
#include "qt/settling_checks.h"
#include "support/temp_folder.h"
#include "support/test_score.h"
#include "ui/rich_text.h"

namespace vellora {
namespace {

// The whole program on the desktop with its real dialogs, everything else recorded.
struct ProgramWithRealDialogs {
  ProgramWithRealDialogs() {
    app.settings.Program_Folder = temp.path;
    front = std::make_unique<qt::FrontEnd>(app.windows(), dialogs);
    app.main_frame.show();
    frame = qobject_cast<QMainWindow*>(front->widget(app.main_frame));
  }
  test::TempFolder temp;
  platform::FakePlatform fakes;
  qt::QtDialogs dialogs;
  Application app{fakes.platform(), dialogs};
  std::unique_ptr<qt::FrontEnd> front;
  QMainWindow* frame = nullptr;
};

// Acts on the modal dialog once it is open and has the keyboard, as a person does.
void when_modal_opens(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || QApplication::activeWindow() != modal) return when_modal_opens(act);
    act(*modal);
  });
}

// A key goes down or up where the desktop sends it: to the window that has the keyboard.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(QGuiApplication::focusWindow(), key, modifiers);
}
void release(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyRelease(QGuiApplication::focusWindow(), key, modifiers);
}

// Braille of two pages of four lines, paginated at 32 cells: the window, set to 40, would make its
// pages again otherwise, the page-end mark's line filled to 40 and a number line of 40 added.
std::string paginated_at_32() {
  ui::RichText content = ui::plain_rich_text("ABC DEF\r\nGHI\r\nJKL\r\nMNO\r\nPQR\r\nSTU\r\n");
  int32_t caret = 0;
  paginate(content, PaginationSettings{.Page_Length = 4, .Line_Width = 32}, caret);
  return content.text;
}

// File > Save > Braille Music confirmed with Return in the file dialog, the same again onto the file
// saved, where "File Exists!  Replace?" is confirmed with Return too, and File > Print (Ctrl+P)
// confirmed with Return: after each the braille and its changed flag are as they were, the Return
// released in the braille window's text once the dialog has gone. A Return typed in the text itself
// still makes the pages again.
TEST(BrailleKeysAfterDialogs, TheReturnThatConfirmsADialogChangesNoBraille) {
  ProgramWithRealDialogs d;
  Application& app = d.app;

  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  app.SplashVel.unload();
  test::make_empty_score(app.score, 1, 4);
  app.settings_dialog.page_length_box.set_text("4");
  app.settings_dialog.line_width_box.set_text("40");
  app.braille_window.show();
  ui::RichTextBox& box = app.braille_window.braille_box;
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(box));
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(test::settles([&] { return text->isVisible(); }));
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  text->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(test::keyboard_settles_on(text));
  const std::string braille = paginated_at_32();

  const std::string file = (d.temp.path / "minuet.brm").string();
  const auto confirm_file_dialog = [&file](QWidget& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
      ADD_FAILURE() << "the file dialog has no field for the file's name";
      static_cast<QDialog&>(dialog).reject();
      return;
    }
    name->setText(QString::fromStdString(file));
    press(Qt::Key_Return);
  };
  struct Case {
    const char* name;
    bool file_there;
    std::function<void()> command;
    bool saves;
  };
  const Case cases[] = {
      {"saved", false,
       [&] {
         when_modal_opens(confirm_file_dialog);
         app.main_frame.find_menu("Save_Braille")->click();
       },
       true},
      {"saved again over the file", true,
       [&] {
         when_modal_opens([&](QWidget& dialog) {
           // The file dialog's Return goes up in the question that follows it.
           when_modal_opens([](QWidget& question) {
             EXPECT_EQ(static_cast<QMessageBox&>(question).text().toStdString(), "File Exists!  Replace?");
             release(Qt::Key_Return);
             press(Qt::Key_Return);
           });
           confirm_file_dialog(dialog);
         });
         app.main_frame.find_menu("Save_Braille")->click();
       },
       true},
      {"printed with Ctrl+P", false,
       [&] {
         when_modal_opens([](QWidget&) {
           // Ctrl and P go up in the print dialog.
           release(Qt::Key_P, Qt::ControlModifier);
           release(Qt::Key_Control);
           press(Qt::Key_Return);
         });
         press(Qt::Key_Control, Qt::ControlModifier);
         press(Qt::Key_P, Qt::ControlModifier);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    if (c.file_there) test::write_bytes(file, "OLD");
    box.set_text(braille);
    box.set_sel_start(box.line_index(1) + 1);
    const size_t jobs = d.fakes.printers.jobs.size();
    const bool changed = app.reg.Braille_Changed;
    c.command();
    ASSERT_TRUE(test::keyboard_settles_on(text));
    release(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(box.text(), braille);
    // Saved, the braille holds no change; printed, it holds what it had.
    EXPECT_EQ(app.reg.Braille_Changed, c.saves ? false : changed);
    if (c.saves) {
      EXPECT_EQ(test::file_bytes(file), braille);
    } else {
      EXPECT_EQ(d.fakes.printers.jobs.size(), jobs + 1);
    }
  }

  // Typed in the text, Return makes the pages again at 40 cells.
  press(Qt::Key_Return);
  release(Qt::Key_Return);
  EXPECT_NE(box.text().find(std::string(38, ' ') + "#B"), std::string::npos);
  EXPECT_TRUE(app.reg.Braille_Changed);
}

}  // namespace
}  // namespace vellora
