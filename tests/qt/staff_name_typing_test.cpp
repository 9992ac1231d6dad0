// The Stave tab's staff name box as a text box: each key released renames the staff, and the box
// keeps its caret and selection through that, so that what the user selected is what the next keys
// type over.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "qt/program_desktop.h"
#include "qt/settling_checks.h"

namespace vellora {
namespace {

// What the user does in the box, which holds "String Ensemble 1", before typing "Violin I", and the
// name the staff then has.
struct Typing {
  const char* what;
  std::function<void(QComboBox&, QLineEdit&)> before;
  const char* name;
};

TEST(StaffNameTyping, TypingGoesWhereTheUserPutTheCaretOrSelection) {
  const Typing cases[] = {
      {"Ctrl+A", [](QComboBox& box, QLineEdit&) { QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier); },
       "Violin I"},
      {"Home, then Shift+End",
       [](QComboBox& box, QLineEdit&) {
         QTest::keyClick(&box, Qt::Key_Home);
         QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
       },
       "Violin I"},
      // The selection keeps its direction through a key that renames (C of Ctrl+C): Shift+Right
      // then moves its start, where the caret stands.
      {"End, Shift+Home, Ctrl+C, Shift+Right",
       [](QComboBox& box, QLineEdit&) {
         QTest::keyClick(&box, Qt::Key_End);
         QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier);
         QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
         QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
       },
       "SViolin I"},
      {"a double-click on the second word",
       [](QComboBox&, QLineEdit& edit) {
         // A point within "Ensemble": the first whose caret position is inside the word.
         QPoint inside(0, edit.height() / 2);
         while (inside.x() < edit.width() && edit.cursorPositionAt(inside) < 10) inside.rx() += 1;
         QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, inside);
         ASSERT_EQ(edit.selectedText(), "Ensemble");
       },
       "String Violin I 1"},
      // The caret stays where the keys put it: each letter follows the one before.
      {"Home", [](QComboBox& box, QLineEdit&) { QTest::keyClick(&box, Qt::Key_Home); },
       "Violin IString Ensemble 1"},
  };
  for (const Typing& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramDesktop d;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
    d.t.app.SplashVel.unload();
    test::make_empty_score(d.t.app, 2, 4);
    ASSERT_TRUE(d.menu("StaveSet"));
    SettingsDialog& options = d.t.app.settings_dialog;
    ASSERT_TRUE(test::active_window_settles_on(d.front->widget(options)));
    // The first staff named as a MIDI import names it.
    ui::ComboBox& names = options.staff_name_box;
    names.clear();
    for (const char* name : {"String Ensemble 1", "Piano"}) names.add_item(name);
    names.set_list_index(0);
    auto* box = qobject_cast<QComboBox*>(d.front->widget(names));
    ASSERT_NE(box, nullptr);
    QLineEdit* edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text(), "String Ensemble 1");
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(test::keyboard_settles_on(box));

    c.before(*box, *edit);
    QTest::keyClicks(box, "Violin I");
    EXPECT_EQ(edit->text().toStdString(), c.name);
    EXPECT_EQ(names.edit_text(), c.name);
    EXPECT_EQ(names.items(), (std::vector<std::string>{c.name, "Piano"}));
  }
}

}  // namespace
}  // namespace vellora
