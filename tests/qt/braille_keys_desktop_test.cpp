// The braille window's keys as the desktop delivers them: key-down, key-press, the change and key-up
// in that order, and a held key's auto-repeat (presses and releases in pairs under X11) seen as
// repeated key-downs and key-presses with one key-up.

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/build_folders.h"
#include "qt/program_desktop.h"

namespace vellora {
namespace {

struct BrailleDesktop : test::ProgramDesktop {
  BrailleDesktop() {
    read_six_key_table((vellora::source_data_folder() / "brlkey.tbl"), t.app.six_key);
    t.app.braille_window.show();
    t.app.braille_window.braille_box.set_text({});
    text = qobject_cast<QTextEdit*>(front->widget(t.app.braille_window.braille_box));
  }
  void send(QEvent::Type type, int key, const QString& typed, bool repeated,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(type, key, modifiers, typed, repeated);
    QApplication::sendEvent(text, &event);
  }
  // A key held down for `repeats` auto-repeats and then released.
  void hold(int key, const QString& typed, int repeats) {
    send(QEvent::KeyPress, key, typed, false);
    for (int i = 0; i < repeats; ++i) {
      send(QEvent::KeyRelease, key, typed, true);
      send(QEvent::KeyPress, key, typed, true);
    }
    send(QEvent::KeyRelease, key, typed, false);
  }
  char entry(int pattern) const { return static_cast<char>(t.app.six_key.SixKeyTable(pattern)); }
  QTextEdit* text = nullptr;
};

TEST(BrailleKeysDesktop, HeldKeysUnderAutoRepeat) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  ui::RichTextBox& box = d.t.app.braille_window.braille_box;
  d.t.app.six_key.SixKeyOn = true;
  // A held dot key types its cell once.
  d.hold(Qt::Key_F, "f", 4);
  EXPECT_EQ(box.text(), std::string(1, d.entry(1)));
  EXPECT_EQ(d.t.app.braille_window.keycount, 0);
  // A chord held with auto-repeat: dots 1 and 2.
  d.send(QEvent::KeyPress, Qt::Key_F, "f", false);
  d.send(QEvent::KeyPress, Qt::Key_D, "d", false);
  d.send(QEvent::KeyRelease, Qt::Key_D, "d", true);
  d.send(QEvent::KeyPress, Qt::Key_D, "d", true);
  d.send(QEvent::KeyRelease, Qt::Key_F, "f", false);
  d.send(QEvent::KeyRelease, Qt::Key_D, "d", false);
  EXPECT_EQ(box.text(), std::string(1, d.entry(1)) + d.entry(3));
  // A held Backspace goes on deleting.
  d.hold(Qt::Key_Backspace, "\b", 1);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(d.text->toPlainText(), "");
  // With six-key entry off, letters type themselves.
  d.t.app.six_key.SixKeyOn = false;
  QTest::keyClicks(d.text, "fd");
  EXPECT_EQ(box.text(), "fd");
  // The braille signs typed with Shift and a digit, which the desktop names by the character alone.
  QTest::keyClicks(d.text, "#%!*(");
  EXPECT_EQ(box.text(), "fd#%!*(");
}

// Tab takes the focus on and is released in another control. The keys typed in the box afterwards
// type what six-key entry gives them, never a tab: a lone key that is no dot key types nothing.
TEST(BrailleKeysDesktop, KeysAfterATabTypeNoTab) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  d.t.app.six_key.SixKeyOn = true;
  d.send(QEvent::KeyPress, Qt::Key_Tab, "\t", false);
  const std::pair<int, const char*> keys[] = {
      {Qt::Key_A, "a"}, {Qt::Key_Q, "q"}, {Qt::Key_Z, "z"}, {Qt::Key_1, "1"}, {Qt::Key_F, "f"}};
  for (const auto& [key, typed] : keys) {
    d.send(QEvent::KeyPress, key, typed, false);
    d.send(QEvent::KeyRelease, key, typed, false);
  }
  EXPECT_EQ(d.t.app.braille_window.braille_box.text(), std::string(1, d.entry(1)));
  EXPECT_FALSE(d.text->toPlainText().contains('\t'));
}

// AltGr and Super, as the desktop reports them with a letter, make no braille writer's key: the
// letter types no cell and joins no chord, and the next plain key types its own.
TEST(BrailleKeysDesktop, ALetterWithAltGrOrSuperTypesNoBraille) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  ui::RichTextBox& box = d.t.app.braille_window.braille_box;
  d.t.app.six_key.SixKeyOn = true;
  for (const Qt::KeyboardModifier held : {Qt::GroupSwitchModifier, Qt::MetaModifier}) {
    SCOPED_TRACE(held);
    box.set_text({});
    d.send(QEvent::KeyPress, Qt::Key_F, "f", false, held);
    d.send(QEvent::KeyRelease, Qt::Key_F, "f", false, held);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(d.text->toPlainText(), "");
    EXPECT_EQ(d.t.app.braille_window.keycount, 0);
    d.send(QEvent::KeyPress, Qt::Key_D, "d", false);
    d.send(QEvent::KeyRelease, Qt::Key_D, "d", false);
    EXPECT_EQ(box.text(), std::string(1, d.entry(2)));
  }
}

// The wheel over the braille scrolls its lines down, and with Shift across, as the desktop
// delivers it to the text's view.
TEST(BrailleKeysDesktop, TheWheelScrollsTheBrailleDownAndWithShiftAcross) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  std::string lines;
  for (int i = 0; i < 200; ++i) lines += std::string(300, i % 2 == 0 ? 'A' : 'B') + "\r\n";
  d.t.app.braille_window.braille_box.set_text(lines);
  d.t.app.braille_window.set_window_state(ui::WindowState::Maximized);
  QApplication::processEvents();
  QScrollBar* down = d.text->verticalScrollBar();
  QScrollBar* across = d.text->horizontalScrollBar();
  down->setValue(0);
  across->setValue(0);
  ASSERT_GT(down->maximum(), 0);
  ASSERT_GT(across->maximum(), 0);
  QWidget* view = d.text->viewport();
  const auto turn = [view](int angle, Qt::KeyboardModifiers modifiers) {
    const QPointF at(view->width() / 2.0, view->height() / 2.0);
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(view, &wheel);
  };
  turn(-120, Qt::NoModifier);
  const int one_down = down->value();
  EXPECT_GT(one_down, 0);
  EXPECT_EQ(across->value(), 0);
  turn(-120, Qt::ShiftModifier);
  EXPECT_EQ(down->value(), one_down);
  EXPECT_GT(across->value(), 0);
  turn(120, Qt::ShiftModifier);
  EXPECT_EQ(across->value(), 0);
}

// Alt+S and Alt+K, which no menu takes, reach the box as the desktop gives them (the letter's
// text with Alt held): they type nothing, with six-key entry on or off, and leave no chord behind.
TEST(BrailleKeysDesktop, AnAltKeyNoMenuTakesTypesNothing) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  ui::RichTextBox& box = d.t.app.braille_window.braille_box;
  for (const bool six_key : {true, false}) {
    SCOPED_TRACE(six_key);
    d.t.app.six_key.SixKeyOn = six_key;
    box.set_text({});
    for (const auto& [key, typed] : {std::pair{Qt::Key_S, "s"}, std::pair{Qt::Key_K, "k"}}) {
      d.send(QEvent::KeyPress, Qt::Key_Alt, "", false, Qt::AltModifier);
      d.send(QEvent::KeyPress, key, typed, false, Qt::AltModifier);
      d.send(QEvent::KeyRelease, key, typed, false, Qt::AltModifier);
      d.send(QEvent::KeyRelease, Qt::Key_Alt, "", false, Qt::NoModifier);
    }
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(d.text->toPlainText(), "");
    EXPECT_EQ(d.t.app.braille_window.keycount, 0);
  }
  // The next key types as it always does.
  d.t.app.six_key.SixKeyOn = true;
  d.send(QEvent::KeyPress, Qt::Key_F, "f", false);
  d.send(QEvent::KeyRelease, Qt::Key_F, "f", false);
  EXPECT_EQ(box.text(), std::string(1, d.entry(1)));
}

TEST(BrailleKeysDesktop, HandlersRunInTheKeysOrder) {
  BrailleDesktop d;
  ui::RichTextBox& box = d.t.app.braille_window.braille_box;
  d.t.app.six_key.SixKeyOn = false;
  std::vector<std::string> ran;
  auto down = box.on_key_down;
  auto press = box.on_key_press;
  auto change = box.on_change;
  auto up = box.on_key_up;
  box.on_key_down = [&](int& key, int& shift) {
    ran.push_back("down");
    down(key, shift);
  };
  box.on_key_press = [&](int& key) {
    ran.push_back("press");
    press(key);
  };
  box.on_change = [&] {
    ran.push_back("change");
    change();
  };
  box.on_key_up = [&](int key, int shift) {
    ran.push_back("up");
    up(key, shift);
  };
  QTest::keyClick(d.text, Qt::Key_A);
  EXPECT_EQ(ran, (std::vector<std::string>{"down", "press", "change", "up"}));
  EXPECT_EQ(box.text(), "a");
}

// After the pages are made again the view shows the caret line and the lines below it, not the
// caret line at the foot of the view.
TEST(BrailleKeysDesktop, TheViewShowsTheLinesBelowTheCaret) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  Application& app = d.t.app;
  app.six_key.SixKeyOn = false;
  app.settings_dialog.page_length_box.set_text("25");
  app.settings_dialog.line_width_box.set_text("10");
  app.settings_dialog.braille_page_numbering_check.set_value(0);
  app.braille_layout.Line_Width = 10;
  app.braille_window.set_window_state(ui::WindowState::Maximized);
  app.braille_window.show();
  std::string document;
  for (int line = 0; line < 60; ++line) document += (line > 0 ? "\r\n" : "") + std::string(10, 'A');
  ui::RichTextBox& box = app.braille_window.braille_box;
  box.set_text(document);
  QApplication::processEvents();
  const int line_height = d.text->cursorRect().height();
  const int lines_in_view = d.text->viewport()->height() / std::max(line_height, 1);
  ASSERT_GE(lines_in_view, 8);
  // The caret goes to the line just below the view, which scrolls to bring it to its foot.
  const int line = lines_in_view + 2;
  box.set_sel_start(box.line_index(line - 1) + 3);
  QTest::keyClick(d.text, Qt::Key_Return);
  ASSERT_EQ(box.line_from_char(box.sel_start()), line);
  const QRect view = d.text->viewport()->rect();
  EXPECT_TRUE(view.contains(d.text->cursorRect()));
  // Six line widths on from the caret: some five lines below it (a page-end mark between takes a
  // cell of them).
  QTextCursor below(d.text->document());
  below.setPosition(d.text->document()->findBlockByNumber(line + 4).position());
  EXPECT_TRUE(view.contains(d.text->cursorRect(below)));
}

// Every paste the widget offers besides Ctrl+V (Shift+Insert, the context menu's Paste) takes only
// braille ASCII and line ends from the clipboard, as Ctrl+V does: no page-end mark, colour pair,
// form feed or NUL reaches the document, and lower-case braille ASCII comes in upper case.
TEST(BrailleKeysDesktop, EveryPasteKeepsToBrailleAscii) {
  BrailleDesktop d;
  ASSERT_NE(d.text, nullptr);
  ui::RichTextBox& box = d.t.app.braille_window.braille_box;
  d.t.app.six_key.SixKeyOn = false;
  const std::string hostile(
      "A\x01"
      "B\x1b"
      "Rc\x0c\0D\tE\r\nF\x7f",
      15);
  // The desktop's clipboard for the widget's own pastes, the program's for Ctrl+V.
  QApplication::clipboard()->setText(
      QString::fromLatin1(hostile.data(), static_cast<qsizetype>(hostile.size())));
  d.t.fakes.clipboard.content = hostile;
  const std::vector<std::pair<const char*, std::function<void()>>> pastes{
      {"Shift+Insert", [&] { QTest::keyClick(d.text, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"the context menu's Paste", [&] { d.text->paste(); }},
      {"Ctrl+V", [&] { QTest::keyClick(d.text, Qt::Key_V, Qt::ControlModifier); }},
  };
  for (const auto& [what, paste] : pastes) {
    SCOPED_TRACE(what);
    box.set_text({});
    QApplication::processEvents();
    paste();
    QApplication::processEvents();
    EXPECT_EQ(box.text(), "ABRCDE\r\nF");
    EXPECT_EQ(d.text->toPlainText().toStdString(), "ABRCDE\nF");
  }
}

}  // namespace
}  // namespace vellora
