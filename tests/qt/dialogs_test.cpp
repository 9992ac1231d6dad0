#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qt/conversions.h"
#include "qt/qt_dialogs.h"

namespace vellora::qt {
namespace {

// Acts on the modal dialog once it is open.
void when_modal_opens(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* modal = QApplication::activeModalWidget())
      act(*modal);
    else
      when_modal_opens(act);
  });
}

TEST(Dialogs, MessageBoxesAnswerWithTheButtonChosen) {
  struct Case {
    ui::MsgButtons buttons;
    std::function<void(QMessageBox&)> user;
    ui::MsgAnswer answer;
  };
  const auto press = [](QMessageBox::StandardButton b) {
    return [b](QMessageBox& box) { box.button(b)->click(); };
  };
  const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  const Case cases[] = {
      {ui::MsgButtons::YesNoCancel, press(QMessageBox::No), ui::MsgAnswer::No},
      {ui::MsgButtons::YesNoCancel, escape, ui::MsgAnswer::Cancel},
      {ui::MsgButtons::OkCancel, press(QMessageBox::Ok), ui::MsgAnswer::Ok},
      {ui::MsgButtons::AbortRetryIgnore, press(QMessageBox::Ignore), ui::MsgAnswer::Ignore},
      {ui::MsgButtons::RetryCancel, press(QMessageBox::Retry), ui::MsgAnswer::Retry},
      {ui::MsgButtons::YesNo, escape, ui::MsgAnswer::No},
      {ui::MsgButtons::OkHelp, press(QMessageBox::Help), ui::MsgAnswer::Help},
      {ui::MsgButtons::OkHelp, press(QMessageBox::Ok), ui::MsgAnswer::Ok},
  };
  QtDialogs dialogs;
  for (const Case& c : cases) {
    QString shown;
    when_modal_opens([&](QWidget& modal) {
      auto& box = static_cast<QMessageBox&>(modal);
      shown = box.text();
      c.user(box);
    });
    EXPECT_EQ(
        dialogs.message_box("WARNING!\rIn Procedure <b>Caf\xE9</b>", c.buttons, ui::MsgIcon::Critical, ""),
        c.answer);
    // Lines break at CR, the text is never markup, and Windows-1252 arrives as Unicode.
    EXPECT_EQ(shown, QString::fromUtf8("WARNING!\nIn Procedure <b>Café</b>"));
  }
}

TEST(Dialogs, TheInputPromptGivesTheTypedTextOrNothingWhenCancelled) {
  QtDialogs dialogs;
  when_modal_opens([](QWidget& modal) {
    auto* edit = modal.findChild<QLineEdit*>();
    edit->setText(QString::fromUtf8("Sé"));
    static_cast<QInputDialog&>(modal).accept();
  });
  EXPECT_EQ(dialogs.input_box("Goto Page", "Vellora", "1"), "S\xE9");
  when_modal_opens([](QWidget& modal) { static_cast<QInputDialog&>(modal).reject(); });
  EXPECT_EQ(dialogs.input_box("Goto Page", "Vellora", "1"), "");
}

TEST(Dialogs, FileFiltersBecomeQtNameFilters) {
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"Vellora Files (*.vel)|*.vel|All Files (*.*)|*.*", {"Vellora Files (*.vel)", "All Files (*)"}},
      {"Braille Music|*.brm;*.brf", {"Braille Music (*.brm *.brf)"}},
      {"Midi Files (*.mid)|*.mid|", {"Midi Files (*.mid)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(name_filters(c.filter), c.expected) << c.filter;
}

TEST(Conversions, CaretPositionsCountCrLfAsTwoInTheModelAndOneInTheWidget) {
  const std::string text = "ab\r\ncd\ref";  // a lone CR shows as a line break too
  const struct {
    int model;
    int widget;
  } cases[] = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {7, 6}, {9, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(widget_position(text, c.model), c.widget) << c.model;
    EXPECT_EQ(model_position(text, c.widget), c.model) << c.widget;
  }
  EXPECT_EQ(widget_position(text, 3), 3);  // between CR and LF: after the line break
  EXPECT_EQ(model_position(text, 99), 9);
  EXPECT_EQ(to_widget_lines(text), "ab\ncd\nef");
  EXPECT_EQ(from_widget_lines("ab\ncd"), "ab\r\ncd");
}

TEST(Conversions, KeysArriveWithTheProgramsKeyCodes) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code;
  } cases[] = {
      {Qt::Key_A, Qt::ShiftModifier, 65},
      {Qt::Key_F1, {}, 112},
      {Qt::Key_Left, {}, 37},
      {Qt::Key_Delete, {}, 46},
      {Qt::Key_Return, {}, 13},
      {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_5, {}, 53},
      {Qt::Key_Comma, {}, 188},
  };
  for (const auto& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(key_code(event), c.code) << c.key;
  }
  EXPECT_EQ(shift_state(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(strip_mnemonic("Save &As && Exit"), "Save As & Exit");
}

}  // namespace
}  // namespace vellora::qt
