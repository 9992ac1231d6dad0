// The Title Page Editor on the desktop as a transcriber types into it: the keys reach its text
// each time it opens, and every line break typed stays, whatever made the title before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>

#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "support/midi_note_import.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

struct TitleDesktop : test::ProgramDesktop {
  TitleDesktop() {
    t.app.SplashVel.unload();
    test::load_note_names(t.app);
  }
  // The file opened by its load command.
  void open(const std::string& fixture) {
    t.dialogs.answer_file((test::test_data_folder() / fixture).string());
    ui::MenuItem& load = *t.app.main_frame.find_menu("File")->find("Load");
    (fixture.ends_with(".mid") ? *load.find("Midi") : *t.app.main_frame.find_menu("VelloraLoad")).click();
  }
  // F9 from the main frame: the editor shown, its widget once it is the active window.
  QWidget* open_editor() {
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    EXPECT_TRUE(menu("Title_Page"));
    QWidget* editor = front->widget(t.app.title_page_window);
    EXPECT_TRUE(test::active_window_settles_on(editor));
    return editor;
  }
  QWidget* text() const { return front->widget(t.app.title_page_window.title_box); }
};

// Where the title came from: an import, a score file, nothing at all.
struct TitleSource {
  const char* name;
  const char* fixture;  // none: the empty score of the start
};

void PrintTo(const TitleSource& c, std::ostream* out) { *out << c.name; }

class TypedTitle : public ::testing::TestWithParam<TitleSource> {};

// At the end of the title, a line, two line breaks and another line: the blank line between them
// stays, as typed, in a centred title (an import's, or the one the program starts with) as in a
// left-aligned one.
TEST_P(TypedTitle, KeepsEveryLineBreakTyped) {
  TitleDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  if (GetParam().fixture != nullptr) d.open(GetParam().fixture);
  const std::string before = d.t.app.title_page_window.title_box.text();
  d.open_editor();
  ASSERT_TRUE(test::keyboard_settles_on(d.text()));
  QTest::keyClick(d.text(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(d.text(), "A");
  QTest::keyClick(d.text(), Qt::Key_Return);
  QTest::keyClick(d.text(), Qt::Key_Return);
  QTest::keyClicks(d.text(), "B");
  EXPECT_EQ(d.t.app.title_page_window.title_box.text(), before + "A\r\n\r\nB");
}

INSTANTIATE_TEST_SUITE_P(Titles, TypedTitle,
                         ::testing::Values(TitleSource{"MidiImport", "midi/minuet.mid"},
                                           TitleSource{"ScoreFile", "scorefile/spans.vel"},
                                           TitleSource{"EmptyScore", nullptr}),
                         [](const ::testing::TestParamInfo<TitleSource>& param) { return param.param.name; });

// Opened again after its OK, the editor has the keyboard in its text, as at its first opening:
// letters typed go into the title, and Return breaks its line.
TEST(TitlePageDesktop, OpenedAgainItTakesTheKeyboardInItsText) {
  TitleDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    QWidget* editor = d.open_editor();
    ASSERT_TRUE(test::keyboard_settles_on(d.text()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "T");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    // The OK button pressed from the keyboard, as a keyboard user leaves the editor.
    QWidget* ok = d.front->widget(d.t.app.title_page_window.ok_button);
    ok->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::keyboard_settles_on(ok));
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_TRUE(test::settles([&] { return !editor->isVisible(); }));
  }
  EXPECT_EQ(d.t.app.title_page_window.title_box.text(), "T\r\nT\r\nT\r\n");
}

}  // namespace
}  // namespace vellora
