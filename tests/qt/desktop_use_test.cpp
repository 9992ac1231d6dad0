// The desktop program as a transcriber meets it: the braille shows after Translate, a dialog never
// locks the program and gives the keyboard back, and a screen reader hears every control by its
// label. Each case is a fault once seen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "emboss/embosser_streams.h"
#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "support/midi_note_import.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

struct UserDesktop : test::ProgramDesktop {
  void menu(const std::string& name) { ASSERT_TRUE(ProgramDesktop::menu(name)) << name; }
  QString name_of(const ui::Control& control) const {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(front->widget(control));
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
  }
  // Past the splash, an empty score of one stave translated into the braille window.
  void translate_empty_score() {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    t.app.SplashVel.unload();
    test::make_empty_score(t.app, 1, 4);
    menu("Translate");
  }
  // Past the splash, the notation window maximised: `notation` is its window on the desktop.
  void maximise_notation(QMdiSubWindow*& notation) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    t.app.SplashVel.unload();
    notation = qobject_cast<QMdiSubWindow*>(front->widget(t.app.notation_window));
    ASSERT_NE(notation, nullptr);
    t.app.notation_window.set_window_state(ui::WindowState::Maximized);
    EXPECT_TRUE(test::settles([&] { return notation->isMaximized(); }));
  }
};

TEST(DesktopUse, TranslateShowsTheBrailleFillingItsWindow) {
  UserDesktop d;
  ASSERT_NO_FATAL_FAILURE(d.translate_empty_score());
  auto* window = qobject_cast<QMdiSubWindow*>(d.front->widget(d.t.app.braille_window));
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(d.t.app.braille_window.braille_box));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(test::settles([&] { return window->isVisible(); }));
  // The document box takes the whole inside of the window, and follows it when it changes size.
  EXPECT_TRUE(test::settles([&] { return text->size() == window->widget()->size(); }));
  EXPECT_GT(text->width(), 100);
  EXPECT_GT(text->height(), 100);
  EXPECT_EQ(text->font().family(), "norva braille");
  window->showNormal();
  window->resize(400, 300);
  EXPECT_TRUE(test::settles([&] { return text->size() == window->widget()->size(); }));
}

TEST(DesktopUse, TranslateAfterAMaximisedNotationWindowShowsTheBrailleMaximised) {
  UserDesktop d;
  QMdiSubWindow* notation = nullptr;
  // The MIDI import maximises the notation window; Translate then puts the braille in its place.
  ASSERT_NO_FATAL_FAILURE(d.maximise_notation(notation));
  test::make_empty_score(d.t.app, 1, 4);
  d.menu("Translate");
  auto* braille = qobject_cast<QMdiSubWindow*>(d.front->widget(d.t.app.braille_window));
  EXPECT_TRUE(test::settles([&] { return braille->isVisible(); }));
  QApplication::processEvents();
  EXPECT_FALSE(notation->isVisible());
  EXPECT_TRUE(braille->isMaximized());
  EXPECT_FALSE(braille->isMinimized());
  EXPECT_EQ(braille->size(), braille->mdiArea()->viewport()->size());
  EXPECT_EQ(d.t.app.braille_window.window_state(), ui::WindowState::Maximized);
}

// A document window put away while the main window was wide comes back after the main window
// shrank, by the View menu or the top bar's button: shown maximised, it fills the document area as
// the area is now, in sight.
TEST(DesktopUse, AHiddenDocumentWindowShownAgainFillsTheDocumentAreaAsItIsNow) {
  struct Case {
    const char* hides;  // the View entry that puts the window away
    const char* shows;  // the View entry or top bar button that shows it again
    bool braille;       // the window shown again is the braille window
    QSize frame_then;   // the main window's size when the window is put away
    QSize frame_now;    // and when it is shown again
  };
  // The View entries show the window maximised; the top bar's button, with the other window shown,
  // shows both, tiled.
  const Case cases[] = {
      {"Score", "Braille", true, {1366, 728}, {800, 600}},
      {"Braille", "Score", false, {1366, 728}, {800, 600}},
      {"Score", "Braille", true, {800, 600}, {1366, 860}},
      {"Braille", "notation_editor_button", false, {1366, 728}, {640, 480}},
  };
  const auto text = [](const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hides) + " then " + c.shows);
    UserDesktop d;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
    d.t.app.SplashVel.unload();
    d.frame->resize(c.frame_then);
    ui::Window& window =
        c.braille ? static_cast<ui::Window&>(d.t.app.braille_window) : d.t.app.notation_window;
    d.menu(c.braille ? "Braille" : "Score");
    EXPECT_TRUE(test::settles([&] {
      QWidget* widget = d.front->widget(window);
      return widget != nullptr && widget->isVisible() && widget->width() > c.frame_then.width() / 2;
    }));
    d.menu(c.hides);
    QApplication::processEvents();
    d.frame->resize(c.frame_now);
    QApplication::processEvents();
    const bool button = std::string(c.shows).ends_with("_button");
    if (button)
      (c.braille ? d.t.app.main_frame.braille_editor_button : d.t.app.main_frame.notation_editor_button)
          .click();
    else
      d.menu(c.shows);
    auto* shown = qobject_cast<QMdiSubWindow*>(d.front->widget(window));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(test::settles([&] { return shown->isVisible(); }));
    QApplication::processEvents();
    ASSERT_NE(shown->mdiArea(), nullptr);
    const QRect area = shown->mdiArea()->viewport()->rect();
    EXPECT_EQ(shown->isMaximized(), !button);
    if (button)
      EXPECT_TRUE(area.contains(shown->geometry())) << text(shown->geometry()) << " in " << text(area);
    else
      EXPECT_EQ(text(shown->geometry()), text(area));
    EXPECT_FALSE(shown->widget()->visibleRegion().isEmpty()) << "the window is out of sight";
  }
}

TEST(DesktopUse, FileNewAnsweredNoLeavesTheSettingsDialogUsableAndEscapeGivesTheFrameBack) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  d.t.app.reg.Score_Changed = true;
  d.t.dialogs.answer_message(ui::MsgAnswer::No);
  d.menu("New");
  QWidget* dialog = d.front->widget(d.t.app.settings_dialog);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  // The frame waits for the dialog; the dialog itself, OK and Cancel included, can be used.
  EXPECT_FALSE(d.frame->menuBar()->isEnabled());
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_TRUE(d.front->widget(d.t.app.settings_dialog.stave_tab_ok)->isEnabled());
  EXPECT_TRUE(d.front->widget(d.t.app.settings_dialog.stave_tab_cancel)->isEnabled());
  EXPECT_TRUE(d.front->widget(d.t.app.settings_dialog.tabs)->isEnabled());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(d.frame->menuBar()->isEnabled());
  // The frame has the keyboard again: its shortcut opens the dialog once more.
  EXPECT_TRUE(test::active_window_settles_on(d.frame));
  QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : d.frame, Qt::Key_F2);
  EXPECT_TRUE(dialog->isVisible());
}

TEST(DesktopUse, TheNotationWindowRestoredStaysInTheDocumentArea) {
  UserDesktop d;
  QMdiSubWindow* notation = nullptr;
  ASSERT_NO_FATAL_FAILURE(d.maximise_notation(notation));
  // The restore button at the right of the menu bar.
  notation->showNormal();
  QApplication::processEvents();
  EXPECT_TRUE(notation->isVisible());
  EXPECT_FALSE(notation->isMinimized());
  QMdiArea* area = notation->mdiArea();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(notation->geometry().intersected(area->viewport()->rect()).isEmpty());
  EXPECT_GT(notation->width(), 50);
  EXPECT_GT(notation->height(), 50);
}

TEST(DesktopUse, PasteLeavesTheMaximisedNotationWindowMaximised) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  test::make_empty_score(d.t.app, 1, 4);
  auto* notation = qobject_cast<QMdiSubWindow*>(d.front->widget(d.t.app.notation_window));
  ASSERT_NE(notation, nullptr);
  d.t.app.notation_window.set_window_state(ui::WindowState::Maximized);
  EXPECT_TRUE(test::settles([&] { return notation->isMaximized(); }));
  // A note copied from the notation, pasted into the first bar: the paste rebuilds the score, and
  // the rebuild's progress window comes and goes in the document area.
  ScoreTables& score = d.t.app.score;
  score.Copy_Buffer.resize(2);
  score.Copy_Buffer[1] = ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10};
  score.Copy_Buffer[0].Kind = 1;
  d.t.app.reg.Active_Editor = 1;
  d.t.app.reg.Current_Page = 0;
  d.t.app.reg.Current_Stave = 0;
  d.t.app.reg.Current_Bar = 1;
  d.t.app.main_frame.find_menu("Paste")->set_enabled(true);
  const int before = score.count(0, 0, 1);
  d.menu("Paste");
  ASSERT_EQ(score.count(0, 0, 1), before + 1) << "the note is pasted";
  // As the program's event loop runs once the command returns.
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_TRUE(notation->isVisible());
  EXPECT_TRUE(notation->isMaximized());
  EXPECT_EQ(d.t.app.notation_window.window_state(), ui::WindowState::Maximized);
}

// The pointer resting on the music pops nothing up over it, while a screen reader names each stave
// picture by its place in the column.
TEST(DesktopUse, TheStavePicturesAreNamedWithoutATooltipOverTheMusic) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  test::make_empty_score(d.t.app, 2, 4);
  d.t.app.edit_ports.Notation_DefineStaves();
  for (int i : {0, 1, 3}) {
    ASSERT_TRUE(d.t.app.notation_window.stave_views.loaded(i));
    const ui::PictureBox& view = d.t.app.notation_window.stave_views(i);
    QWidget* stave = d.front->widget(view);
    ASSERT_NE(stave, nullptr);
    EXPECT_TRUE(test::settles([&] { return stave->isVisible(); }));
    EXPECT_EQ(d.name_of(view), QString("Stave view %1").arg(i + 1));
    const QPoint rest(stave->width() / 2, stave->height() / 2);
    QHelpEvent pointer_rests(QEvent::ToolTip, rest, stave->mapToGlobal(rest));
    QApplication::sendEvent(stave, &pointer_rests);
    EXPECT_FALSE(QToolTip::isVisible()) << "a tooltip says " << QToolTip::text().toStdString();
    QToolTip::hideText();
  }
}

TEST(DesktopUse, TheSpeechOfTheControlsComesFromTheirLabels) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  d.menu("MidiSetup");
  SettingsDialog& f = d.t.app.settings_dialog;
  // The Shortest Note options by the notes their signs at their right draw, as the note palette
  // names them; the time buttons by what they show, never by the letter of the music font that
  // draws it.
  EXPECT_EQ(d.name_of(f.shortest_quaver_option), "Quaver");
  EXPECT_EQ(d.name_of(f.shortest_semiquaver_option), "Semi Quaver");
  EXPECT_EQ(d.name_of(f.shortest_demisemiquaver_option), "DemiSemi Quaver");
  EXPECT_EQ(d.name_of(f.shortest_hemidemisemiquaver_option), "HemiDemiSemi Quaver");
  EXPECT_EQ(d.name_of(f.common_time_button), "Common Time");
  EXPECT_EQ(d.name_of(f.alla_breve_button), "Alla Breve");
  auto* common = qobject_cast<QPushButton*>(d.front->widget(f.common_time_button));
  ASSERT_NE(common, nullptr);
  EXPECT_FALSE(common->text().isEmpty());
  EXPECT_EQ(common->font().family(), "Vellora");
  // The lists by their labels, the check boxes by the label beside them.
  EXPECT_EQ(d.name_of(f.clef_box), "Clef:");
  EXPECT_EQ(d.name_of(f.channel_box), "MIDI Chnl.");
  EXPECT_EQ(d.name_of(f.beat_unit_box), "Beat:");
  EXPECT_EQ(d.name_of(f.unify_key_check), "Unify Key:");
  // Typing into a list, the keyboard stands in its edit field, which the label names too.
  auto* staff = qobject_cast<QComboBox*>(d.front->widget(f.staff_name_box));
  ASSERT_NE(staff, nullptr);
  ASSERT_NE(staff->lineEdit(), nullptr);
  EXPECT_EQ(staff->lineEdit()->accessibleName(), "Staff Number/ Name:");
  // The tuplet button by what it does; the ratio it shows is what the reader says after the name.
  EXPECT_EQ(d.name_of(d.t.app.main_frame.tuplet_button), "Set Tuplet");
  QAccessibleInterface* tuplet =
      QAccessible::queryAccessibleInterface(d.front->widget(d.t.app.main_frame.tuplet_button));
  ASSERT_NE(tuplet, nullptr);
  EXPECT_EQ(tuplet->text(QAccessible::Description), "1:1");
  // The tempo box by its tooltip, not by the zoom label before it.
  EXPECT_EQ(d.name_of(d.t.app.main_frame.tempo_box), "Tempo");
  // The dialog by its title.
  EXPECT_EQ(d.front->widget(f)->windowTitle(), "Options");
}

TEST(DesktopUse, HiddenWindowsAndWorkingControlsAreNotExposed) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* splash = d.front->widget(d.t.app.SplashVel);
  ASSERT_NE(splash->windowHandle(), nullptr);
  d.t.app.SplashVel.unload();
  // A hidden window has no native window left among the program's windows.
  EXPECT_EQ(splash->windowHandle(), nullptr);
  EXPECT_FALSE(QGuiApplication::topLevelWindows().contains(splash->windowHandle()));
  // The braille window paginates in the document, not in a hidden box: the text it shows is the
  // only text box it has.
  QWidget* braille = d.front->widget(d.t.app.braille_window);
  const QList<QTextEdit*> boxes = braille->findChildren<QTextEdit*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front(), d.front->widget(d.t.app.braille_window.braille_box));
}

TEST(DesktopUse, TheKeyboardReachesTheToolStripAndLeavesTheStaveView) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  auto* strip = d.frame->findChild<QToolBar*>("Toolbar1");
  ASSERT_NE(strip, nullptr);
  int reachable = 0;
  for (QAction* action : strip->actions())
    if (QWidget* button = strip->widgetForAction(action);
        button != nullptr && button->focusPolicy() & Qt::TabFocus)
      ++reachable;
  EXPECT_EQ(reachable, 4);  // Insert, Add, Delete, Select

  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  QWidget* stave = d.front->widget(d.t.app.notation_window.stave_views(0));
  ASSERT_NE(stave, nullptr);
  stave->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(stave->hasFocus());
  QTest::keyClick(stave, Qt::Key_Tab);
  EXPECT_FALSE(stave->hasFocus());
}

// The focus the notation window's controls get, in order: the page buttons among them are what a
// screen reader would announce on the way.
struct NotationFocusRecord : QObject {
  NotationFocusRecord(UserDesktop& desktop) : d(desktop) { qApp->installEventFilter(this); }
  ~NotationFocusRecord() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* target, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(target);
    if (event->type() == QEvent::FocusIn && w != nullptr && notation()->isAncestorOf(w))
      got.push_back(test::widget_label(w));
    return false;
  }
  QWidget* notation() { return d.front->widget(d.t.app.notation_window); }
  UserDesktop& d;
  std::vector<std::string> got;
};

// How the transcriber goes back from the braille to the notation.
struct BackToNotation {
  const char* name;
  std::function<void(UserDesktop&)> go;
};

const BackToNotation kBackToNotation[] = {
    {"ViewScore", [](UserDesktop& d) { d.menu("Score"); }},
    {"MidiLoad",
     [](UserDesktop& d) {
       test::load_note_names(d.t.app);
       d.t.app.reg.Score_Changed = false;
       d.t.app.reg.Braille_Changed = false;
       d.t.dialogs.answer_file((test::test_data_folder() / "midi/minuet.mid").string());
       d.t.app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
     }},
};

void PrintTo(const BackToNotation& c, std::ostream* out) { *out << c.name; }

class NotationKeyboardPlace : public ::testing::TestWithParam<BackToNotation> {};

// The keyboard in a stave view: Translate takes it to the braille without a stop on the notation
// window's page buttons, and back in the notation window it is in the stave view again.
TEST_P(NotationKeyboardPlace, TheStaveViewHasTheKeyboardAgainAfterTheBraille) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  test::make_empty_score(d.t.app, 1, 4);
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  QWidget* stave = d.front->widget(d.t.app.notation_window.stave_views(0));
  stave->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(test::keyboard_settles_on(stave));
  {
    NotationFocusRecord record(d);
    QTest::keyClick(stave, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(test::keyboard_settles_on(d.front->widget(d.t.app.braille_window.braille_box)));
    EXPECT_EQ(record.got, std::vector<std::string>{});
  }
  GetParam().go(d);
  EXPECT_TRUE(d.t.app.notation_window.visible());
  EXPECT_TRUE(test::keyboard_settles_on(d.front->widget(d.t.app.notation_window.stave_views(0))));
}

INSTANTIATE_TEST_SUITE_P(FromTheBraille, NotationKeyboardPlace, ::testing::ValuesIn(kBackToNotation),
                         [](const ::testing::TestParamInfo<BackToNotation>& param) {
                           return param.param.name;
                         });

// An arrow key in a list one can also type in shows the next entry once: a screen reader speaks
// every text the box shows, and the one before must not come back in between.
TEST(DesktopUse, AnArrowInAVoiceListShowsTheNextVoiceOnce) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  d.menu("StaveSet");
  auto* voices = qobject_cast<QComboBox*>(d.front->widget(d.t.app.settings_dialog.voice_box));
  ASSERT_NE(voices, nullptr);
  ASSERT_NE(voices->lineEdit(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(voices->window()));
  voices->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(voices->currentText(), "Acoustic Grand");
  std::vector<std::string> shown;
  QObject::connect(voices->lineEdit(), &QLineEdit::textChanged,
                   [&](const QString& text) { shown.push_back(text.toStdString()); });
  QTest::keyClick(voices, Qt::Key_Down);
  EXPECT_EQ(shown, std::vector<std::string>{"Bright Acoustic"});
  EXPECT_EQ(d.t.app.settings_dialog.voice_box.edit_text(), "Bright Acoustic");
}

// The braille window and the File menu both know Ctrl+E: whichever takes the key, the document is
// embossed once.
TEST(DesktopUse, CtrlEInTheBrailleWindowEmbossesOnce) {
  UserDesktop d;
  ASSERT_NO_FATAL_FAILURE(d.translate_empty_score());
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(d.t.app.braille_window.braille_box));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(test::settles([&] { return text->isVisible(); }));
  d.t.app.settings.Embosser_Port = "COM2:";
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  text->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(text, Qt::Key_E, Qt::ControlModifier);
  const auto& written = d.t.fakes.embosser.written;
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].port, "COM2:");
  EXPECT_EQ(written[0].bytes, port_emboss_bytes(d.t.app.braille_window.braille_box.text()));
  EXPECT_TRUE(d.t.dialogs.asked().empty());
}

// Going from one document window to the other and back is a new focus each time: the status area
// takes the captions of the window the transcriber is in, and the Edit menu acts on it.
TEST(DesktopUse, EachDocumentWindowTakesTheStatusAreaWhenReturnedTo) {
  UserDesktop d;
  ASSERT_NO_FATAL_FAILURE(d.translate_empty_score());
  d.menu("Tile");
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(d.t.app.braille_window.braille_box));
  QWidget* stave = d.front->widget(d.t.app.notation_window.stave_views(0));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(stave, nullptr);
  EXPECT_TRUE(test::settles([&] { return text->isVisible() && stave->isVisible(); }));
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  const ui::Label& caption = d.t.app.main_frame.events_or_page_caption;
  for (int round = 0; round < 2; ++round) {
    stave->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(test::settles([&] { return stave->hasFocus(); }));
    EXPECT_EQ(caption.caption(), "No. Events:") << round;
    EXPECT_EQ(d.t.app.reg.Active_Editor, 1) << round;
    text->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(test::settles([&] { return text->hasFocus(); }));
    EXPECT_EQ(caption.caption(), "Page:") << round;
    EXPECT_EQ(d.t.app.reg.Active_Editor, 2) << round;
  }
  // Back from a menu or from another program, the focus is no new one.
  int got = 0;
  d.t.app.braille_window.braille_box.on_got_focus = [&got] { ++got; };
  for (const auto reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    text->clearFocus();
    text->setFocus(reason);
  }
  EXPECT_EQ(got, 0);
}

// A score loaded while the braille window had the keyboard shows the notation in its place while the
// file dialog is open: when the main window comes back, the keyboard is in the notation and the
// status area is the notation's, not the braille window's Page, Line and Position.
TEST(DesktopUse, AfterALoadTheStatusAreaIsTheNotationsWhereTheKeyboardIs) {
  UserDesktop d;
  ASSERT_NO_FATAL_FAILURE(d.translate_empty_score());
  d.menu("Tile");
  auto* text = qobject_cast<QTextEdit*>(d.front->widget(d.t.app.braille_window.braille_box));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(test::settles([&] { return text->isVisible(); }));
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  text->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(test::settles([&] { return text->hasFocus(); }));
  ASSERT_EQ(d.t.app.main_frame.events_or_page_caption.caption(), "Page:");

  // The file dialog holds the keyboard while the program reads the file.
  QWidget file_dialog;
  file_dialog.setWindowTitle(QStringLiteral("Load Vellora File"));
  file_dialog.show();
  file_dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&file_dialog));
  d.t.dialogs.answer_file((test::test_data_folder() / "scorefile" / "spans.vel").string());
  d.menu("VelloraLoad");
  file_dialog.close();
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));

  QWidget* stave = d.front->widget(d.t.app.notation_window.stave_views(0));
  ASSERT_NE(stave, nullptr);
  EXPECT_TRUE(test::settles([&] { return stave->hasFocus(); }));
  EXPECT_TRUE(test::settles([&] {
    return d.t.app.main_frame.events_or_page_caption.caption() == "No. Events:";
  })) << d.t.app.main_frame.events_or_page_caption.caption();
  EXPECT_EQ(d.t.app.reg.Active_Editor, kNotationEditor);
}

// The braille box, which has no label, is named by its window's caption, also once a file has
// given the window another.
TEST(DesktopUse, TheBrailleBoxIsNamedByTheWindowsCaptionAsItChanges) {
  UserDesktop d;
  ASSERT_NO_FATAL_FAILURE(d.translate_empty_score());
  EXPECT_EQ(d.name_of(d.t.app.braille_window.braille_box), "Braille - Untitled");
  d.t.app.braille_window.set_caption("Braille - /tmp/minuet.brm");
  EXPECT_EQ(d.name_of(d.t.app.braille_window.braille_box), "Braille - /tmp/minuet.brm");
}

// The title page editor fills the status fields Page, Line and Position as the transcriber types:
// it opens where they stay in sight, wherever the main window stands.
TEST(DesktopUse, TheTitlePageEditorLeavesTheStatusFieldsItFillsInSight) {
  UserDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.t.app.SplashVel.unload();
  const MainFrame& frame = d.t.app.main_frame;
  for (const QPoint& at : {QPoint(0, 0), QPoint(120, 40)}) {
    d.frame->move(at);
    EXPECT_TRUE(test::settles([&] { return d.frame->pos() == at; }));
    d.menu("Title_Page");
    QWidget* editor = d.front->widget(d.t.app.title_page_window);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(test::settles([&] { return editor->isVisible(); }));
    for (const ui::Label* field :
         {&frame.events_or_page_caption, &frame.events_or_page_value, &frame.x_or_line_caption,
          &frame.x_or_line_value, &frame.y_or_position_caption, &frame.y_or_position_value}) {
      QWidget* shown = d.front->widget(*field);
      ASSERT_NE(shown, nullptr);
      const QRect place(shown->mapToGlobal(QPoint(0, 0)), shown->size());
      EXPECT_FALSE(editor->frameGeometry().intersects(place))
          << field->caption() << " lies under the editor at " << at.x() << "," << at.y();
    }
    d.t.app.title_page_window.ok_button.click();
  }
}

TEST(DesktopUse, TheSplashShowsTheBuildsVersion) {
  UserDesktop d;
  const std::string version = "Version " + std::to_string(VELLORA_VERSION_MAJOR) + "." +
                              std::to_string(VELLORA_VERSION_MINOR) + "." +
                              std::to_string(VELLORA_VERSION_PATCH);
  EXPECT_EQ(d.t.app.SplashVel.lblVersion.caption(), version);
}

}  // namespace
}  // namespace vellora
