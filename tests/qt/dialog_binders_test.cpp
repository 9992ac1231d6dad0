// The controls that dialogs are built from: tab strips with controls on their tabs, frames holding
// controls, spin buttons, the default and cancel buttons, and the window's border.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "qt/front_end.h"
#include "qt/spin_arrows.h"
#include "ui/buttons.h"
#include "ui/list_box.h"
#include "ui/scripted_dialogs.h"
#include "ui/spin_button.h"
#include "ui/tab_strip.h"
#include "ui/text_box.h"

namespace vellora {
namespace {

// Builds a small form and checks, through real Qt widgets, that the model's controls and their
// widgets stay in step both ways. The tests act on either side: they set a property on the form
// and read the widget, or drive the widget with QTest and read the form. Control events end up as
// strings in one shared list, so a single comparison checks which handlers ran, how often and in
// what order. The front end has to exist and the form has to be shown before a test looks up a
// widget or sends it input.
class DialogForm : public ui::Window {
 public:
  // The body can use the controls although they are declared below it, because members are
  // initialised before a constructor's body runs. Controls directly on the strip name tab 0 or 1,
  // while those inside Frame1 pass -1 and come and go with the frame, which is on tab 0.
  DialogForm() : Window("Form8") {
    set_caption("Options");
    set_geometry({0, 0, 6000, 4500});
    Tabs.set_geometry({0, 0, 6000, 4500});
    place(Frame1, Tabs, 0, 150, 600, 3000, 1500);
    place(Text1, Frame1, -1, 150, 300, 900, 300);
    place(Spin1, Frame1, -1, 1050, 300, 255, 375);
    place(Text2, Tabs, 1, 150, 600, 900, 300);
    place(Option1, Frame1, -1, 150, 750, 1500, 300);
    place(Combo1, Frame1, -1, 150, 1100, 1500, 315);
    place(OK, Tabs, 0, 150, 3600, 1000, 375);
    place(Cancel, Tabs, 0, 1300, 3600, 1000, 375);
    Frame1.set_caption("Staves");
    OK.set_caption("OK");
    Cancel.set_caption("Cancel");
    set_default_button(&OK);
    set_cancel_button(&Cancel);
  }

  ui::TabStrip Tabs{this, "Tabs", {"First", "Second"}};
  ui::Frame Frame1{this, "Frame1"};
  ui::TextBox Text1{this, "Text1"};
  ui::SpinButton Spin1{this, "Spin1"};
  ui::TextBox Text2{this, "Text2"};
  ui::OptionButton Option1{this, "Option1"};
  ui::ComboBox Combo1{this, "Combo1"};
  ui::CommandButton OK{this, "OK"};
  ui::CommandButton Cancel{this, "Cancel"};

 private:
  // Positions count from the top-left corner of the container, not of the form, in units of which
  // 15 make a pixel in these tests: a left of 150 becomes 10.
  static void place(ui::Control& c, ui::Control& container, int tab, int left, int top, int width,
                    int height) {
    c.set_container(&container, tab);
    c.set_geometry({left, top, width, height});
  }
};

// A form on screen with its handlers recording. The handlers capture this, so the object must stay
// where it was built.
struct Shown {
  ui::ScriptedDialogs dialogs;
  DialogForm form;
  std::vector<std::string> ran;
  // Declared last so that it is destroyed first, while the form and the dialogs it was given still
  // exist.
  std::unique_ptr<qt::FrontEnd> front;

  Shown() {
    form.Tabs.on_click = [this] { ran.push_back("tab " + std::to_string(form.Tabs.tab())); };
    form.Spin1.on_spin_up = [this] { ran.push_back("up"); };
    form.Spin1.on_spin_down = [this] { ran.push_back("down"); };
    form.OK.on_click = [this] { ran.push_back("OK"); };
    form.Cancel.on_click = [this] { ran.push_back("Cancel"); };
    // The handlers are in place before the front end is built and the form shown, so an event
    // raised by opening would also land in the list and break the exact comparisons in the tests.
    front = std::make_unique<qt::FrontEnd>(std::vector<ui::Window*>{&form}, dialogs);
    form.show();
  }
  QWidget* widget(const ui::Control& c) const { return front->widget(c); }
};

TEST(DialogBinders, ControlsStandOnTheirTabAndFrameAndOnlyTheChosenTabShows) {
  Shown s;
  QWidget* top = s.front->widget(s.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));

  // Placed from the top-left corner of what holds them, tabs included.
  auto* frame = qobject_cast<QGroupBox*>(s.widget(s.form.Frame1));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(s.widget(s.form.Text1)->parentWidget(), frame);
  // Qt geometry is relative to the parent widget, here the frame: 150, 300, 900, 300 divided by 15
  // gives 10, 20, 60, 20.
  EXPECT_EQ(s.widget(s.form.Text1)->geometry(), QRect(10, 20, 60, 20));
  EXPECT_EQ(frame->geometry(), QRect(10, 40, 200, 100));
  EXPECT_EQ(frame->title(), "Staves");

  EXPECT_TRUE(s.widget(s.form.Text1)->isVisible());
  EXPECT_FALSE(s.widget(s.form.Text2)->isVisible());

  // The model chooses a tab: its controls show and the handler runs once.
  s.form.Tabs.set_tab(1);
  EXPECT_FALSE(s.widget(s.form.Text1)->isVisible());
  EXPECT_TRUE(s.widget(s.form.Text2)->isVisible());
  auto* bar = s.widget(s.form.Tabs)->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->currentIndex(), 1);
  EXPECT_EQ(bar->tabText(0), "First");

  // The user chooses the first tab back.
  bar->setCurrentIndex(0);
  EXPECT_EQ(s.form.Tabs.tab(), 0);
  EXPECT_TRUE(s.widget(s.form.Text1)->isVisible());
  // One entry for each change, whichever side made it: a change echoed back between strip and tab
  // bar would add a duplicate.
  EXPECT_EQ(s.ran, (std::vector<std::string>{"tab 1", "tab 0"}));
}

TEST(DialogBinders, EachArrowOfASpinButtonAndEachArrowKeyRaisesItsOwnEvent) {
  Shown s;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(s.front->widget(s.form)));
  auto* spin = dynamic_cast<qt::SpinArrows*>(s.widget(s.form.Spin1));
  ASSERT_NE(spin, nullptr);
  QTest::mouseClick(spin->up_arrow(), Qt::LeftButton);
  QTest::mouseClick(spin->down_arrow(), Qt::LeftButton);
  QTest::mouseClick(spin->down_arrow(), Qt::LeftButton);
  // The arrows take no keyboard of their own: the spin button's arrow keys step it.
  EXPECT_EQ(spin->up_arrow()->focusPolicy(), Qt::NoFocus);
  QTest::keyClick(spin, Qt::Key_Up);
  QTest::keyClick(spin, Qt::Key_Down);
  // The first three entries come from the mouse and the last two from the keys.
  EXPECT_EQ(s.ran, (std::vector<std::string>{"up", "down", "down", "up", "down"}));
}

TEST(DialogBinders, AMouseClickOnAnOptionEndsWithItsMouseUpAndAComboHearsKeysReleased) {
  Shown s;
  // Waits for an active window, not just an exposed one, because Qt gives a widget the keyboard
  // focus only in the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.front->widget(s.form)));
  s.form.Option1.on_click = [&s] { s.ran.push_back("click"); };
  s.form.Option1.on_mouse_up = [&s](int button, int, double, double) {
    s.ran.push_back("mouse up " + std::to_string(button));
  };
  s.form.Combo1.on_key_up = [&s](int key, int) { s.ran.push_back("key up " + std::to_string(key)); };
  // The point lies near the left edge, where a radio button draws its indicator; this option has
  // no caption set to widen the area that takes clicks.
  QTest::mouseClick(s.widget(s.form.Option1), Qt::LeftButton, {}, QPoint(8, 10));
  // Chosen otherwise than by the mouse: no mouse-up.
  s.form.Option1.set_value(false);
  // The option was cleared first, so this click chooses it again and raises a second "click"
  // without a mouse-up.
  qobject_cast<QRadioButton*>(s.widget(s.form.Option1))->click();
  s.form.Combo1.set_focus();
  QTest::keyClick(
      s.widget(s.form.Combo1)->focusProxy() ? s.widget(s.form.Combo1)->focusProxy() : s.widget(s.form.Combo1),
      Qt::Key_A);
  // The left button arrives as 1 and Qt::Key_A as 65. Clearing the option from the model adds no
  // entry.
  EXPECT_EQ(s.ran, (std::vector<std::string>{"click", "mouse up 1", "click", "key up 65"}));
}

TEST(DialogBinders, EnterAndEscInATextBoxPressTheDefaultAndCancelButtons) {
  Shown s;
  QWidget* top = s.front->widget(s.form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  s.form.Text1.set_focus();
  QTest::keyClick(s.widget(s.form.Text1), Qt::Key_Return);
  QTest::keyClick(s.widget(s.form.Text1), Qt::Key_Escape);
  // Both handlers only record, so the form stays open for the key presses that follow.
  EXPECT_EQ(s.ran, (std::vector<std::string>{"OK", "Cancel"}));

  // Without them the keys do nothing.
  s.form.set_default_button(nullptr);
  s.form.set_cancel_button(nullptr);
  QTest::keyClick(s.widget(s.form.Text1), Qt::Key_Return);
  QTest::keyClick(s.widget(s.form.Text1), Qt::Key_Escape);
  // Still the two entries from before, so neither key added one.
  EXPECT_EQ(s.ran.size(), 2u);
}

TEST(DialogBinders, TheBorderStyleAndControlBoxDecideTheWindowFrame) {
  Shown s;
  QWidget* top = s.front->widget(s.form);
  EXPECT_FALSE(top->windowFlags().testFlag(Qt::FramelessWindowHint));

  s.form.set_border_style(ui::BorderStyle::None);
  EXPECT_TRUE(top->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(top->isVisible());  // the new frame keeps the window on screen

  s.form.set_border_style(ui::BorderStyle::FixedDialog);
  EXPECT_FALSE(top->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(top->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(top->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(top->minimumSize(), top->maximumSize());

  s.form.set_control_box(false);
  EXPECT_FALSE(top->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace
}  // namespace vellora
