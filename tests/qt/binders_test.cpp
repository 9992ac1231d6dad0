#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "qt/front_end.h"
#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/list_box.h"
#include "ui/picture_box.h"
#include "ui/rich_text_box.h"
#include "ui/scripted_dialogs.h"
#include "ui/scroll_bar.h"
#include "ui/text_box.h"
#include "ui/timer.h"
#include "ui/toolbar.h"

namespace vellora {
namespace {

// One control of every kind, at twip positions (15 twips to a pixel).
class TestForm : public ui::Window {
 public:
  TestForm() : Window("Form9") {
    set_caption("Controls");
    set_geometry({0, 0, 12000, 7500});
    place(Label1, 0, 0, 1500, 300);
    place(Text1, 1500, 0, 3000, 300);
    place(Text2, 1500, 300, 3000, 900);
    place(Check1, 0, 1200, 1500, 300);
    place(Option1, 0, 1500, 1500, 300);
    place(Option2, 0, 1800, 1500, 300);
    place(Option3, 0, 2100, 1500, 300);
    place(Combo1, 1500, 1200, 3000, 300);
    place(List1, 1500, 1500, 3000, 900);
    place(HScroll1, 0, 2700, 4500, 255);
    place(Command1, 0, 3000, 1500, 450);
    place(Picture1, 0, 3600, 9930, 2100);  // 662 x 140 pixels
    place(Rich1, 4500, 0, 4500, 1200);
    Label1.set_caption("&Name:");
    Option1.set_caption("LPT&1:");
    Option2.set_caption("LPT&2:");
    Option3.set_caption("&Text");
    Text2.set_multi_line(true);
    Check1.set_caption("&Auto Beam");
    Command1.set_caption("&OK");
    Picture1.set_tooltip("Stave view");
    Picture1.set_scale(1324, 1400);
    for (const char* key : {"Insert", "Add", "Delete"})
      Toolbar1.add_button(key, std::string(key) + " Notation Objects", key);
    ui::MenuItem& edit = add_menu("Edit", "&Edit");
    edit.add("Track", "&Track Mouse");
  }

  ui::Label Label1{this, "Label1"};
  ui::TextBox Text1{this, "Text1"};
  ui::TextBox Text2{this, "Text2"};
  ui::CheckBox Check1{this, "Check1"};
  ui::OptionButton Option1{this, "Option1", "port"};
  ui::OptionButton Option2{this, "Option2", "port"};
  ui::OptionButton Option3{this, "Option3", "format"};
  ui::ComboBox Combo1{this, "Combo1"};
  ui::ListBox List1{this, "List1"};
  ui::ScrollBar HScroll1{this, "HScroll1", ui::ScrollBar::Orientation::Horizontal};
  ui::CommandButton Command1{this, "Command1"};
  ui::PictureBox Picture1{this, "Picture1"};
  ui::Timer Timer1{this, "Timer1"};
  ui::Toolbar Toolbar1{this, "Toolbar1"};
  ui::ControlArray<ui::PictureBox> Picture2{this, "Picture2"};
  ui::RichTextBox Rich1{this, "Rich1"};

 private:
  static void place(ui::Control& c, int left, int top, int width, int height) {
    c.set_geometry({left, top, width, height});
  }
};

// The form bound to the front end and shown, with a record of the handlers that ran.
struct Bound {
  ui::ScriptedDialogs dialogs;
  TestForm form;
  std::vector<std::string> ran;
  std::unique_ptr<qt::FrontEnd> front;

  Bound() {
    form.Check1.on_click = [this] { ran.push_back("Check1"); };
    form.Option1.on_click = [this] { ran.push_back("Option1"); };
    form.Option2.on_click = [this] { ran.push_back("Option2"); };
    form.Text1.on_change = [this] {
      ran.push_back("Text1 " + form.Text1.text() + " " + std::to_string(form.Text1.sel_start()));
    };
    form.Text2.on_change = [this] { ran.push_back("Text2"); };
    form.Rich1.on_change = [this] {
      ran.push_back("Rich1 " + form.Rich1.text() + " " + std::to_string(form.Rich1.sel_start()));
    };
    form.Combo1.on_click = [this] { ran.push_back("Combo1 " + form.Combo1.text()); };
    form.List1.on_click = [this] { ran.push_back("List1 " + form.List1.text()); };
    form.HScroll1.on_change = [this] { ran.push_back("HScroll1 " + std::to_string(form.HScroll1.value())); };
    form.Toolbar1.on_button_click = [this](int n) { ran.push_back("Toolbar1 " + std::to_string(n)); };
    form.find_menu("Track")->on_click = [this] { ran.push_back("Track"); };
    form.Picture1.on_mouse_down = [this](const ui::MouseEvent& e) { ran.push_back("down " + at(e)); };
    form.Picture1.on_mouse_up = [this](const ui::MouseEvent& e) { ran.push_back("up " + at(e)); };
    form.Picture1.on_click = [this] { ran.push_back("click"); };
    form.Picture1.on_dbl_click = [this] { ran.push_back("dblclick"); };
    front = std::make_unique<qt::FrontEnd>(std::vector<ui::Window*>{&form}, dialogs);
    form.show();
  }

  static std::string at(const ui::MouseEvent& e) {
    return std::to_string(e.button) + " " + std::to_string(static_cast<int>(e.x)) + "," +
           std::to_string(static_cast<int>(e.y));
  }

  template <typename W>
  W* widget(const ui::Control& control) {
    return qobject_cast<W*>(front->widget(control));
  }
  QAction* button(int number) { return widget<QToolBar>(form.Toolbar1)->actions().at(number - 1); }
  QAction* menu_entry(const char* name) {
    return front->widget(form)->findChild<QAction*>(QString::fromLatin1(name));
  }
  // The handlers that ran since the last look.
  std::vector<std::string> take() { return std::exchange(ran, {}); }
};

using Strings = std::vector<std::string>;

// The format a rich-text box's widget shows for the character at a widget position.
QTextCharFormat shown_format(QTextEdit& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position + 1);  // a cursor reports the format of the character before it
  return cursor.charFormat();
}

Qt::Alignment shown_alignment(QTextEdit& edit, int paragraph) {
  return edit.document()->findBlockByNumber(paragraph).blockFormat().alignment();
}

const QColor kShownRed(255, 0, 0);
const QColor kShownBlack(0, 0, 0);

struct BinderCase {
  const char* kind;
  // Changes the model from code and checks that the widget follows.
  std::function<void(Bound&)> model_to_widget;
  // Acts on the widget as a user would and checks the model and the handlers that ran.
  std::function<void(Bound&)> user_to_model;
};

const BinderCase kCases[] = {
    {"check box",
     [](Bound& b) {
       b.form.Check1.set_value(1);
       EXPECT_EQ(b.widget<QCheckBox>(b.form.Check1)->checkState(), Qt::Checked);
       b.form.Check1.set_value(2);
       EXPECT_EQ(b.widget<QCheckBox>(b.form.Check1)->checkState(), Qt::PartiallyChecked);
     },
     [](Bound& b) {
       b.form.Check1.set_value(1);
       b.take();
       QTest::mouseClick(b.widget<QCheckBox>(b.form.Check1), Qt::LeftButton);
       EXPECT_EQ(b.form.Check1.value(), 0);
       EXPECT_EQ(b.take(), Strings{"Check1"});
     }},
    {"option buttons",
     [](Bound& b) {
       b.form.Option3.set_value(true);
       b.form.Option1.set_value(true);
       EXPECT_TRUE(b.widget<QRadioButton>(b.form.Option1)->isChecked());
       b.form.Option2.set_value(true);
       EXPECT_FALSE(b.widget<QRadioButton>(b.form.Option1)->isChecked());
     },
     [](Bound& b) {
       b.form.Option3.set_value(true);
       b.form.Option1.set_value(true);
       b.take();
       QTest::mouseClick(b.widget<QRadioButton>(b.form.Option2), Qt::LeftButton);
       QTest::mouseClick(b.widget<QRadioButton>(b.form.Option2), Qt::LeftButton);  // stays chosen
       EXPECT_TRUE(b.form.Option2.value());
       EXPECT_FALSE(b.form.Option1.value());
       EXPECT_TRUE(b.widget<QRadioButton>(b.form.Option2)->isChecked());
       EXPECT_FALSE(b.widget<QRadioButton>(b.form.Option1)->isChecked());
       EXPECT_TRUE(b.widget<QRadioButton>(b.form.Option3)->isChecked());  // another group
       EXPECT_EQ(b.take(), (Strings{"Option2", "Option2"}));
     }},
    {"text box",
     [](Bound& b) {
       b.form.Text1.set_text("Caf\xE9");
       EXPECT_EQ(b.widget<QLineEdit>(b.form.Text1)->text(), QString::fromUtf8("Café"));
       b.form.Text1.set_sel_start(1);
       b.form.Text1.set_sel_length(2);
       EXPECT_EQ(b.widget<QLineEdit>(b.form.Text1)->selectedText(), "af");
       b.form.Text1.set_locked(true);
       EXPECT_TRUE(b.widget<QLineEdit>(b.form.Text1)->isReadOnly());
     },
     [](Bound& b) {
       b.form.Text1.set_text("Caf\xE9");
       // A key handler that types capitals and swallows 'x'.
       b.form.Text1.on_key_press = [](int& key) { key = key == 'x' ? 0 : std::toupper(key); };
       auto* edit = b.widget<QLineEdit>(b.form.Text1);
       edit->setCursorPosition(4);
       b.take();
       QTest::keyClicks(edit, "sx");
       EXPECT_EQ(b.form.Text1.text(), "Caf\xE9S");
       // One change, whose handler sees the caret where the typing left it.
       EXPECT_EQ(b.take(), Strings{"Text1 Caf\xE9S 5"});
       QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
       EXPECT_EQ(b.form.Text1.sel_start(), 4);
       EXPECT_EQ(b.form.Text1.sel_length(), 1);
     }},
    {"multi-line text box",
     [](Bound& b) {
       b.form.Text2.set_text("one\r\ntwo");
       auto* edit = b.widget<QPlainTextEdit>(b.form.Text2);
       EXPECT_EQ(edit->toPlainText(), "one\ntwo");
       b.form.Text2.set_sel_start(5);
       b.form.Text2.set_sel_length(3);
       EXPECT_EQ(edit->textCursor().selectedText(), "two");
     },
     [](Bound& b) {
       b.form.Text2.set_text("one\r\ntwo");
       auto* edit = b.widget<QPlainTextEdit>(b.form.Text2);
       edit->moveCursor(QTextCursor::End);
       b.take();
       QTest::keyClick(edit, Qt::Key_Return);
       QTest::keyClicks(edit, "3");
       EXPECT_EQ(b.form.Text2.text(), "one\r\ntwo\r\n3");
       EXPECT_EQ(b.form.Text2.sel_start(), 11);
       EXPECT_EQ(b.take(), (Strings{"Text2", "Text2"}));
     }},
    {"rich-text box",
     [](Bound& b) {
       // "Café red", then a centred paragraph: "Caf" underlined, "red" red.
       ui::RichText content = ui::plain_rich_text("Caf\xE9 red\r\ncentred");
       for (int i = 0; i < 3; ++i) content.formats[i].underline = true;
       for (int i = 5; i < 8; ++i) content.formats[i].colour = ui::kRed;
       content.alignments = {ui::Alignment::Left, ui::Alignment::Centre};
       b.form.Rich1.set_content(content);
       auto& edit = *b.widget<QTextEdit>(b.form.Rich1);
       EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("Café red\ncentred"));
       EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
       EXPECT_TRUE(shown_format(edit, 2).fontUnderline());
       EXPECT_FALSE(shown_format(edit, 3).fontUnderline());
       EXPECT_EQ(shown_format(edit, 3).foreground().color(), kShownBlack);
       EXPECT_EQ(shown_format(edit, 5).foreground().color(), kShownRed);
       EXPECT_EQ(shown_format(edit, 7).foreground().color(), kShownRed);
       EXPECT_EQ(shown_format(edit, 9).foreground().color(), kShownBlack);  // past the line break
       EXPECT_EQ(shown_alignment(edit, 0), Qt::AlignLeft);
       EXPECT_EQ(shown_alignment(edit, 1), Qt::AlignHCenter);
       // Laid out so: the centred paragraph starts well inside the box, the other at its left edge.
       QTextCursor second(edit.document()->findBlockByNumber(1));
       EXPECT_GT(edit.cursorRect(second).left(), edit.viewport()->width() / 4);
       EXPECT_LT(edit.cursorRect(QTextCursor(edit.document())).left(), 10);
       // Formatting the selection, the text staying as it was.
       b.form.Rich1.set_sel_start(0);
       b.form.Rich1.set_sel_length(4);
       b.form.Rich1.set_sel_colour(ui::kRed);
       b.form.Rich1.set_sel_alignment(ui::Alignment::Right);
       EXPECT_EQ(shown_format(edit, 0).foreground().color(), kShownRed);
       EXPECT_EQ(shown_format(edit, 3).foreground().color(), kShownRed);
       EXPECT_EQ(shown_format(edit, 4).foreground().color(), kShownBlack);
       EXPECT_EQ(shown_alignment(edit, 0), Qt::AlignRight);
       // Bytes 3 to 9 end with the CR LF: one character of the widget.
       b.form.Rich1.set_sel_start(3);
       b.form.Rich1.set_sel_length(7);
       EXPECT_EQ(edit.textCursor().selectedText(), QString::fromUtf8("é red\u2029"));
       b.form.Rich1.set_text("plain");
       EXPECT_EQ(edit.toPlainText(), "plain");
       EXPECT_EQ(shown_format(edit, 0).foreground().color(), kShownBlack);
     },
     [](Bound& b) {
       ui::RichText content = ui::plain_rich_text("aB\r\ncd");
       content.formats[1].colour = ui::kRed;
       b.form.Rich1.set_content(content);
       int keys_up = 0;
       b.form.Rich1.on_key_up = [&keys_up](int, int) { ++keys_up; };
       b.form.Rich1.on_key_press = [](int& key) { key = std::toupper(key); };
       auto& edit = *b.widget<QTextEdit>(b.form.Rich1);
       // A B typed after the red B is red: the edit is placed where the caret was, not just
       // anywhere the texts differ. The change runs once, with the caret after it.
       b.form.Rich1.set_sel_start(2);
       b.take();
       QTest::keyClicks(&edit, "b");
       EXPECT_EQ(b.form.Rich1.text(), "aBB\r\ncd");
       EXPECT_EQ(b.form.Rich1.content().formats[2].colour, ui::kRed);
       EXPECT_EQ(b.take(), Strings{"Rich1 aBB\r\ncd 3"});
       EXPECT_EQ(keys_up, 1);
       EXPECT_EQ(shown_format(edit, 2).foreground().color(), kShownRed);
       // One typed after the black a is black.
       b.form.Rich1.set_sel_start(1);
       QTest::keyClicks(&edit, "b");
       EXPECT_EQ(b.form.Rich1.text(), "aBBB\r\ncd");
       EXPECT_EQ(b.form.Rich1.content().formats[1].colour, ui::kBlack);
       EXPECT_EQ(shown_format(edit, 1).foreground().color(), kShownBlack);
       // An insertion format set on the empty selection at the end applies to what is typed there.
       b.form.Rich1.set_sel_start(8);
       b.form.Rich1.set_sel_underline(true);
       QTest::keyClicks(&edit, "y");
       EXPECT_EQ(b.form.Rich1.text(), "aBBB\r\ncdY");
       EXPECT_EQ(b.form.Rich1.content().formats[8], (ui::CharFormat{ui::kBlack, true}));
       EXPECT_TRUE(shown_format(edit, 7).fontUnderline());
       // Typing over a selection that spans the line break replaces it.
       b.form.Rich1.set_sel_start(1);
       b.form.Rich1.set_sel_length(6);
       b.take();
       QTest::keyClicks(&edit, "z");
       EXPECT_EQ(b.form.Rich1.text(), "aZdY");
       EXPECT_EQ(b.take(), Strings{"Rich1 aZdY 2"});

       // Selections made in the widget arrive in bytes: é is one, the CR LF two.
       b.form.Rich1.set_text("Caf\xE9\r\nna\xEFve");
       QTextCursor cursor = edit.textCursor();
       cursor.setPosition(3);
       cursor.setPosition(8, QTextCursor::KeepAnchor);
       edit.setTextCursor(cursor);
       EXPECT_EQ(b.form.Rich1.sel_start(), 3);
       EXPECT_EQ(b.form.Rich1.sel_text(), "\xE9\r\nna\xEF");
       // Backwards from the n over the line break: the selection keeps growing the user's way.
       b.form.Rich1.set_sel_start(6);
       QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
       QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
       EXPECT_EQ(b.form.Rich1.sel_start(), 3);
       EXPECT_EQ(b.form.Rich1.sel_length(), 3);
       QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
       EXPECT_EQ(b.form.Rich1.sel_text(), "f\xE9\r\n");
     }},
    {"combo box",
     [](Bound& b) {
       b.form.Combo1.add_item("Keyboard.sty");
       b.form.Combo1.add_item("User.sty");
       b.form.Combo1.set_list_index(1);
       EXPECT_EQ(b.widget<QComboBox>(b.form.Combo1)->currentText(), "User.sty");
       b.form.Combo1.clear();
       EXPECT_EQ(b.widget<QComboBox>(b.form.Combo1)->count(), 0);
     },
     [](Bound& b) {
       b.form.Combo1.add_item("Keyboard.sty");
       b.form.Combo1.add_item("User.sty");
       b.form.Combo1.set_list_index(1);
       b.take();
       QTest::keyClick(b.widget<QComboBox>(b.form.Combo1), Qt::Key_Up);
       EXPECT_EQ(b.form.Combo1.list_index(), 0);
       EXPECT_EQ(b.take(), Strings{"Combo1 Keyboard.sty"});
     }},
    {"list box",
     [](Bound& b) {
       for (const char* item : {"Treble", "Alto", "Bass"}) b.form.List1.add_item(item);
       b.form.List1.set_list_index(2);
       EXPECT_EQ(b.widget<QListWidget>(b.form.List1)->currentRow(), 2);
     },
     [](Bound& b) {
       for (const char* item : {"Treble", "Alto", "Bass"}) b.form.List1.add_item(item);
       auto* list = b.widget<QListWidget>(b.form.List1);
       QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
       EXPECT_EQ(b.form.List1.list_index(), 1);
       EXPECT_EQ(b.take(), Strings{"List1 Alto"});
     }},
    {"scroll bar",
     [](Bound& b) {
       b.form.HScroll1.set_range(0, 100);
       b.form.HScroll1.set_changes(1, 10);
       b.form.HScroll1.set_value(40);
       auto* bar = b.widget<QScrollBar>(b.form.HScroll1);
       EXPECT_EQ(bar->value(), 40);
       EXPECT_EQ(bar->maximum(), 100);
       EXPECT_EQ(bar->pageStep(), 10);
     },
     [](Bound& b) {
       b.form.HScroll1.set_range(0, 100);
       b.form.HScroll1.set_changes(1, 10);
       b.form.HScroll1.set_value(40);
       b.take();
       QTest::keyClick(b.widget<QScrollBar>(b.form.HScroll1), Qt::Key_Right);
       EXPECT_EQ(b.form.HScroll1.value(), 41);
       EXPECT_EQ(b.take(), Strings{"HScroll1 41"});
     }},
    {"menu",
     [](Bound& b) {
       ui::MenuItem& track = *b.form.find_menu("Track");
       track.set_checked(true);
       track.set_caption("&Track the Mouse");
       EXPECT_TRUE(b.menu_entry("Track")->isChecked());
       EXPECT_EQ(b.menu_entry("Track")->text(), "&Track the Mouse");
       track.set_enabled(false);
       EXPECT_FALSE(b.menu_entry("Track")->isEnabled());
     },
     [](Bound& b) {
       b.menu_entry("Track")->trigger();
       EXPECT_EQ(b.take(), Strings{"Track"});
       // The handler did not check the entry: the click alone does not.
       EXPECT_FALSE(b.menu_entry("Track")->isChecked());
     }},
    {"toolbar",
     [](Bound& b) {
       b.form.Toolbar1.set_down(3, true);
       EXPECT_TRUE(b.button(3)->isChecked());
       b.form.Toolbar1.release_all();
       EXPECT_FALSE(b.button(3)->isChecked());
     },
     [](Bound& b) {
       auto* bar = b.widget<QToolBar>(b.form.Toolbar1);
       QTest::mouseClick(bar->widgetForAction(b.button(1)), Qt::LeftButton);
       QTest::mouseClick(bar->widgetForAction(b.button(2)), Qt::LeftButton);
       EXPECT_EQ(b.form.Toolbar1.down_button(), 2);
       EXPECT_FALSE(b.button(1)->isChecked());
       EXPECT_TRUE(b.button(2)->isChecked());
       QTest::mouseClick(bar->widgetForAction(b.button(2)), Qt::LeftButton);
       EXPECT_EQ(b.form.Toolbar1.down_button(), 0);
       EXPECT_FALSE(b.button(2)->isChecked());
       EXPECT_EQ(b.take(), (Strings{"Toolbar1 1", "Toolbar1 2", "Toolbar1 2"}));
     }},
    {"picture box",
     [](Bound& b) {
       // A box over the left half, upper half of the picture's own scale.
       b.form.Picture1.canvas().box(0, 0, 662, 700, {.colour = 0x0000FF}, true);
       b.form.Picture1.refresh();
       const QImage image = b.front->widget(b.form.Picture1)->grab().toImage();
       EXPECT_EQ(image.size(), QSize(662, 140));
       EXPECT_EQ(image.pixelColor(100, 30), QColor(255, 0, 0));
       EXPECT_EQ(image.pixelColor(500, 30), QColor(255, 255, 255));
       EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 255, 255));
     },
     [](Bound& b) {
       QWidget* picture = b.front->widget(b.form.Picture1);
       // Through the window, as the display delivers them: a double click is press, release, press,
       // release. Pixel (331, 70) is the middle of 1324 x 1400 units.
       QWindow* window = picture->window()->windowHandle();
       QTest::mouseClick(window, Qt::LeftButton, {}, picture->mapTo(picture->window(), QPoint(331, 70)));
       QTest::mouseDClick(window, Qt::RightButton, {}, picture->mapTo(picture->window(), QPoint(331, 35)));
       EXPECT_EQ(b.take(), (Strings{"down 1 662,700", "up 1 662,700", "click", "down 2 662,350",
                                    "up 2 662,350", "click", "dblclick", "up 2 662,350"}));
     }},
};

TEST(Binders, FollowTheModelAndFeedUserActionsBackToItsHandlers) {
  for (const BinderCase& c : kCases) {
    SCOPED_TRACE(c.kind);
    {
      Bound b;
      c.model_to_widget(b);
    }
    {
      Bound b;
      c.user_to_model(b);
    }
  }
}

// A screen reader toggles a check box, an option button or a tool strip button through the
// button's accessible action, which changes the widget with no click: the model takes it as the
// user's click, once, and every button shows the model's state afterwards.
TEST(Binders, AScreenReadersToggleIsTheUsersClick) {
  Bound b;
  auto toggle = [](QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  auto* bar = b.widget<QToolBar>(b.form.Toolbar1);
  auto face = [&](int number) {
    return qobject_cast<QAbstractButton*>(bar->widgetForAction(b.button(number)));
  };
  b.form.Option1.set_value(true);
  b.take();
  toggle(b.widget<QCheckBox>(b.form.Check1));
  toggle(b.widget<QRadioButton>(b.form.Option2));
  toggle(face(2));
  toggle(face(1));
  EXPECT_EQ(b.form.Check1.value(), 1);
  EXPECT_TRUE(b.form.Option2.value());
  EXPECT_FALSE(b.form.Option1.value());
  EXPECT_FALSE(b.widget<QRadioButton>(b.form.Option1)->isChecked());
  EXPECT_EQ(b.form.Toolbar1.down_button(), 1);
  EXPECT_TRUE(face(1)->isChecked());
  EXPECT_FALSE(face(2)->isChecked());
  EXPECT_EQ(b.take(), (Strings{"Check1", "Option2", "Toolbar1 2", "Toolbar1 1"}));
  // Toggled off again: the box is cleared and the strip's button let up.
  toggle(b.widget<QCheckBox>(b.form.Check1));
  toggle(face(1));
  EXPECT_EQ(b.form.Check1.value(), 0);
  EXPECT_EQ(b.form.Toolbar1.down_button(), 0);
  EXPECT_FALSE(face(1)->isChecked());
  EXPECT_EQ(b.take(), (Strings{"Check1", "Toolbar1 1"}));
}

TEST(Binders, NameEveryWidgetForScreenReaders) {
  Bound b;
  EXPECT_EQ(b.front->widget(b.form.Text1)->accessibleName(), "Name:");
  auto* label = b.widget<QLabel>(b.form.Label1);
  EXPECT_EQ(label->buddy(), b.front->widget(b.form.Text1));
  EXPECT_EQ(label->text(), "&Name:");
  EXPECT_EQ(b.front->widget(b.form.Check1)->accessibleName(), "Auto Beam");
  EXPECT_EQ(b.front->widget(b.form.Command1)->accessibleName(), "OK");
  EXPECT_EQ(b.front->widget(b.form.Picture1)->accessibleName(), "Stave view");
  b.form.Rich1.set_tooltip("Title text");
  EXPECT_EQ(b.front->widget(b.form.Rich1)->accessibleName(), "Title text");
  // A box with a label beside it is named by the label; its tooltip is said after the name.
  b.form.Text1.set_tooltip("Who wrote the piece");
  EXPECT_EQ(b.front->widget(b.form.Text1)->accessibleName(), "Name:");
  EXPECT_EQ(b.front->widget(b.form.Text1)->accessibleDescription(), "Who wrote the piece");
  auto* bar = b.widget<QToolBar>(b.form.Toolbar1);
  EXPECT_EQ(bar->widgetForAction(b.button(2))->accessibleName(), "Add Notation Objects");
  b.form.Label1.set_caption("&Title:");
  EXPECT_EQ(b.front->widget(b.form.Text1)->accessibleName(), "Title:");
  EXPECT_NE(b.front->widget(b.form.Picture1)->focusPolicy() & Qt::TabFocus, 0);
}

// A caption that draws a mark in signs beside its name is said by the name its tooltip gives; a
// caption whose tooltip is only part of its words keeps its own name.
TEST(Binders, AMarkDrawnInSignsIsNamedByItsNameAlone) {
  struct Case {
    const char* caption;
    const char* tooltip;
    const char* name;
  };
  const Case cases[] = {
      {"^     staccatissimo", "staccatissimo", "staccatissimo"},
      {" .    mezzo-staccato --", "mezzo-staccato", "mezzo-staccato"},
      {"v     martellato", "martellato", "martellato"},
      {"<>    swell", "swell", "swell"},
      {"Auto Beam", "Beam", "Auto Beam"},
      {"Auto Beam", "Beam notes as they are entered", "Auto Beam"},
  };
  Bound b;
  for (const Case& c : cases) {
    b.form.Check1.set_caption(c.caption);
    b.form.Check1.set_tooltip(c.tooltip);
    EXPECT_EQ(b.front->widget(b.form.Check1)->accessibleName(), c.name) << c.caption;
  }
}

TEST(Binders, ATimerFiresWhileItRuns) {
  Bound b;
  int ticks = 0;
  b.form.Timer1.on_timer = [&] { ++ticks; };
  b.form.Timer1.set_interval_ms(1);
  b.form.Timer1.set_enabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }));
  b.form.Timer1.set_enabled(false);
  for (QTimer* timer : b.front->widget(b.form)->findChildren<QTimer*>())
    EXPECT_FALSE(timer->isActive() && timer->interval() == 1);
}

TEST(Binders, ControlArrayElementsGetWidgetsWhenLoadedAndLoseThemWhenUnloaded) {
  Bound b;
  ui::PictureBox& second = b.form.Picture2.load(1);
  second.set_geometry({0, 0, 1500, 1500});
  QPointer<QWidget> widget = b.front->widget(second);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->objectName(), "Picture2(1)");
  EXPECT_EQ(widget->size(), QSize(100, 100));
  b.form.Picture2.unload(1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

// A drop-down combo whose text names one of its entries with none chosen, as the staff list shows
// its first staff: the first Down chooses the entry after it (it stood still on the first entry,
// and a transcriber took the list for one the arrows do not move); a text naming no entry leaves
// nothing chosen.
TEST(Binders, TheArrowsInADropDownComboStepOnFromTheEntryItsTextNames) {
  struct Form : ui::Window {
    Form() : Window("Form8") {
      set_geometry({0, 0, 6000, 3000});
      Combo1.set_geometry({0, 0, 3000, 315});
      for (const char* item : {"(Staff  1)", "(Staff  2)", "(Staff  3)"}) Combo1.add_item(item);
    }
    ui::ComboBox Combo1{this, "Combo1", ui::ComboBox::Style::DropDownCombo};
  } form;
  Strings clicked;
  form.Combo1.on_click = [&] { clicked.push_back(form.Combo1.text()); };
  ui::ScriptedDialogs dialogs;
  qt::FrontEnd front({&form}, dialogs);
  form.show();
  auto* view = qobject_cast<QComboBox*>(front.widget(form.Combo1));
  ASSERT_NE(view, nullptr);
  form.Combo1.set_edit_text("(Staff  1)");
  ASSERT_EQ(form.Combo1.list_index(), -1);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(form.Combo1.list_index(), 1);
  EXPECT_EQ(clicked, Strings{"(Staff  2)"});
  EXPECT_EQ(view->currentText(), "(Staff  2)");

  form.Combo1.clear();
  for (const char* item : {"Piano", "Organ"}) form.Combo1.add_item(item);
  form.Combo1.set_edit_text("Harp");
  EXPECT_EQ(view->currentIndex(), -1);
  EXPECT_EQ(view->currentText(), "Harp");
}

TEST(Binders, AFailureAHandlerLetsEscapeIsReportedAndTheProgramGoesOn) {
  Bound b;
  b.form.Command1.on_click = [] { fail(kFailureSubscript); };
  QTest::mouseClick(b.widget<QPushButton>(b.form.Command1), Qt::LeftButton);
  EXPECT_EQ(b.dialogs.messages(), Strings{error_box_text("Command1_Click", 9)});
}

TEST(Windows, FollowCaptionStatePointerAndCloseOnlyWhenTheModelUnloads) {
  Bound b;
  auto* top = qobject_cast<QMainWindow*>(b.front->widget(b.form));
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->size(), QSize(800, 500));
  b.form.set_caption("Settings");
  EXPECT_EQ(top->windowTitle(), "Settings");
  b.form.set_stays_on_top(true);
  EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(top->isVisible());
  b.form.set_mouse_pointer(ui::MousePointer::Hourglass);
  EXPECT_EQ(top->cursor().shape(), Qt::WaitCursor);

  bool refuse = true;
  int resized = 0;
  b.form.on_query_unload = [&](bool& cancel) { cancel = refuse; };
  b.form.on_resize = [&] { ++resized; };
  top->resize(600, 450);
  EXPECT_EQ(b.form.geometry().width, 9000);
  EXPECT_EQ(resized, 1);
  top->close();
  EXPECT_TRUE(top->isVisible());
  EXPECT_TRUE(b.form.loaded());
  refuse = false;
  top->close();
  EXPECT_FALSE(top->isVisible());
  EXPECT_FALSE(b.form.loaded());
}

TEST(Windows, BorderStyleAndControlBoxShapeTheTitleBarAndWhetherTheUserCanResize) {
  const Qt::WindowFlags title = Qt::WindowTitleHint;
  const Qt::WindowFlags close = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  const Qt::WindowFlags decorations =
      title | close | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::FramelessWindowHint;
  const struct {
    ui::BorderStyle border;
    bool control_box;
    Qt::WindowFlags shown;  // the decorations the window has
    bool fixed;
  } cases[] = {
      {ui::BorderStyle::Sizable, true, title | close | Qt::WindowMinMaxButtonsHint, false},
      {ui::BorderStyle::Sizable, false, title, false},
      {ui::BorderStyle::FixedSingle, true, title | close | Qt::WindowMinimizeButtonHint, true},
      {ui::BorderStyle::FixedSingle, false, title, true},
      {ui::BorderStyle::FixedDialog, true, title | close, true},
      {ui::BorderStyle::None, true, Qt::FramelessWindowHint, true},
      {ui::BorderStyle::Sizable, true, title | close | Qt::WindowMinMaxButtonsHint, false},
  };
  Bound b;
  QWidget* top = b.front->widget(b.form);
  b.form.set_stays_on_top(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.border) * 10 + c.control_box);
    b.form.set_border_style(c.border);
    b.form.set_control_box(c.control_box);
    b.form.set_geometry({0, 0, 9000, 6000});
    EXPECT_EQ(top->windowFlags() & decorations, c.shown);
    EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->size(), QSize(600, 400));
    EXPECT_EQ(top->minimumSize() == top->maximumSize(), c.fixed);
    if (c.fixed) {
      // The program may still resize it.
      b.form.set_geometry({0, 0, 7500, 4500});
      EXPECT_EQ(top->size(), QSize(500, 300));
      EXPECT_EQ(top->maximumSize(), QSize(500, 300));
    }
  }
}

TEST(Windows, OneWindowIsActiveAndTheUserSwitchingRunsActivateAndDeactivate) {
  ui::ScriptedDialogs dialogs;
  ui::Window first("FormA"), second("FormB");
  std::vector<std::string> ran;
  for (ui::Window* w : {&first, &second}) {
    w->set_geometry({0, 0, 3000, 3000});
    w->on_activate = [&ran, w] { ran.push_back(w->name() + " activate"); };
    w->on_deactivate = [&ran, w] { ran.push_back(w->name() + " deactivate"); };
  }
  qt::FrontEnd front({&first, &second}, dialogs);
  first.show();
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(front.widget(second)));
  EXPECT_EQ(ran, (Strings{"FormA activate", "FormA deactivate", "FormB activate"}));
  ran.clear();
  front.widget(first)->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return first.active(); }));
  EXPECT_EQ(ran, (Strings{"FormB deactivate", "FormA activate"}));
  EXPECT_TRUE(first.active());
  EXPECT_FALSE(second.active());
}

TEST(Windows, FocusFollowsTheModelAndTheUser) {
  Bound b;
  QWidget* top = b.front->widget(b.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  int got = 0, lost = 0;
  b.form.Text1.on_got_focus = [&] { ++got; };
  b.form.Text1.on_lost_focus = [&] { ++lost; };
  b.form.Text1.set_focus();
  EXPECT_EQ(QApplication::focusWidget(), b.front->widget(b.form.Text1));
  EXPECT_EQ(got, 1);
  b.front->widget(b.form.Combo1)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(b.form.focused(), &b.form.Combo1);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(got, 1);
}

// A lone CR or LF breaks the widget's line inside one paragraph of the box, whose alignment all its
// lines take; each character shows its own format, a coloured stretch running on over the line
// breaks. A plain text after it is plain throughout, in one alignment and black.
TEST(Binders, ARichTextBoxWidgetShowsLinesBrokenInsideAParagraph) {
  Bound b;
  ui::RichText content = ui::plain_rich_text("ab\ncd\r\nef\rgh\r\nij");
  for (size_t i = 1; i < 10; ++i) content.formats[i].colour = ui::kRed;
  content.formats[11].underline = true;
  content.alignments = {ui::Alignment::Left, ui::Alignment::Centre, ui::Alignment::Right};
  b.form.Rich1.set_content(content);
  auto& edit = *b.widget<QTextEdit>(b.form.Rich1);
  ASSERT_EQ(edit.document()->blockCount(), 5);
  const struct {
    int position;  // in the widget
    QColor colour;
    bool underline;
  } characters[] = {{0, kShownBlack, false}, {1, kShownRed, false},   {3, kShownRed, false},
                    {4, kShownRed, false},   {6, kShownRed, false},   {7, kShownRed, false},
                    {9, kShownBlack, false}, {10, kShownBlack, true}, {12, kShownBlack, false}};
  for (const auto& c : characters) {
    EXPECT_EQ(shown_format(edit, c.position).foreground().color(), c.colour) << c.position;
    EXPECT_EQ(shown_format(edit, c.position).fontUnderline(), c.underline) << c.position;
  }
  const Qt::Alignment lines[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter,
                                 Qt::AlignRight};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(shown_alignment(edit, line), lines[line]) << line;

  // Plain text takes the last paragraph's alignment throughout, or the one it is given.
  for (const ui::Alignment alignment : {ui::Alignment::Right, ui::Alignment::Left}) {
    if (alignment == ui::Alignment::Right)
      b.form.Rich1.set_text("one\r\ntwo\r\nthree");
    else
      b.form.Rich1.set_content(ui::plain_rich_text("four\r\nfive\r\nsix", {}, alignment));
    for (int line = 0; line < 3; ++line)
      EXPECT_EQ(shown_alignment(edit, line),
                alignment == ui::Alignment::Right ? Qt::AlignRight : Qt::AlignLeft)
          << line;
    for (int position = 0; position < 13; ++position) {
      EXPECT_EQ(shown_format(edit, position).foreground().color(), kShownBlack) << position;
      EXPECT_FALSE(shown_format(edit, position).fontUnderline()) << position;
    }
  }
}

// A rich-text box that takes a stretch of whole paragraphs: its widget replaces that stretch and
// then shows, character by character and paragraph by paragraph, what the box holds, as after a
// whole replacement, while its view stays where the user scrolled it.
TEST(Binders, ARichTextBoxWidgetReplacesOnlyTheStretchThatChanged) {
  Bound b;
  std::string text;
  for (int i = 0; i < 80; ++i) text += "line " + std::to_string(i) + "\r\n";
  const ui::RichText before = ui::plain_rich_text(text);
  b.form.Rich1.set_content(before);
  auto& edit = *b.widget<QTextEdit>(b.form.Rich1);
  QScrollBar& bar = *edit.verticalScrollBar();
  bar.setValue(bar.maximum() / 2);
  const int scrolled = bar.value();
  ASSERT_GT(scrolled, 0);
  // Lines 10 and 11 become three: red, underlined and centred.
  const size_t from = text.find("line 10\r\n");
  const size_t to = text.find("line 12\r\n");
  const std::string middle = "new a\r\nnew bb\r\nnew c\r\n";
  ui::RichText after = ui::plain_rich_text(text.substr(0, from) + middle + text.substr(to));
  for (size_t i = from; i < from + 5; ++i) after.formats[i].colour = ui::kRed;
  for (size_t i = from + 7; i < from + 13; ++i) after.formats[i].underline = true;
  after.alignments[11] = ui::Alignment::Centre;
  ui::normalise(after);
  b.form.Rich1.set_content_stretch(after, ui::StretchChange{from, to - from, middle.size(), 10, 2, 3});
  ASSERT_EQ(b.form.Rich1.content(), after);
  EXPECT_EQ(
      edit.document()->toRawText(),
      QString::fromStdString(after.text).replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator)));
  // Every character in the box's format (a paragraph end, one character of the widget, is looked
  // at through the character after it), every paragraph in its alignment.
  int position = 0;
  for (size_t i = 0; i < after.text.size(); ++i) {
    if (after.text[i] == '\n') continue;
    if (after.text[i] == '\r') {
      ++position;
      continue;
    }
    const QTextCharFormat shown = shown_format(edit, position);
    EXPECT_EQ(shown.foreground().color(),
              QColor(after.formats[i].colour == ui::kRed ? kShownRed : kShownBlack))
        << i;
    EXPECT_EQ(shown.fontUnderline(), after.formats[i].underline) << i;
    ++position;
  }
  for (int p = 0; p < static_cast<int>(after.alignments.size()); ++p)
    EXPECT_EQ(shown_alignment(edit, p), after.alignments[static_cast<size_t>(p)] == ui::Alignment::Centre
                                            ? Qt::AlignHCenter
                                            : Qt::AlignLeft)
        << p;
  EXPECT_EQ(bar.value(), scrolled);
}

}  // namespace
}  // namespace vellora
