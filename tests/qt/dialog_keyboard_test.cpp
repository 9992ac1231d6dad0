// The dialogs as a keyboard user meets them: each opens with the focus on the field filled first,
// Esc closes it without changing anything, Enter presses its default button, and the keyboard goes
// back to the stave view that had it. Playback tells a screen reader only what it needs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "playback/score_playback.h"
#include "qt/playback_yield.h"
#include "qt/program_desktop.h"
#include "qt/settling_checks.h"
#include "score/score_event.h"
#include "support/midi_note_import.h"
#include "support/test_data_folder.h"

namespace vellora {
namespace {

struct KeyboardDesktop : test::ProgramDesktop {
  KeyboardDesktop() {
    t.app.SplashVel.unload();
    test::make_empty_score(t.app, 1, 4);
  }
  void menu(const std::string& name) { ASSERT_TRUE(ProgramDesktop::menu(name)) << name; }
  QWidget* widget(const ui::Control& c) const { return front->widget(c); }
  // The keyboard in the first stave view, as after a click in it; the palette had it before, as
  // when the program starts, so that the frame's own last focus is elsewhere.
  QWidget* focus_stave_view() {
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    widget(t.app.main_frame.palette_bar)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(t.app.main_frame.focused(), &t.app.main_frame.palette_bar);
    QWidget* stave = widget(t.app.notation_window.stave_views(0));
    stave->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(stave->hasFocus());
    // The program hears of the activation just after the window system: it has heard before a
    // command is chosen, as when a person chooses one.
    QApplication::processEvents();
    return stave;
  }
  // The settings dialog opened on its Braille tab by the menu, with the keyboard in the first
  // stave view before: the dialog's widget, once it is the active window.
  QWidget* open_braille_tab() {
    focus_stave_view();
    menu("BrailleSet");
    QWidget* options = front->widget(t.app.settings_dialog);
    EXPECT_TRUE(test::active_window_settles_on(options));
    return options;
  }
  ui::Window* window_named(const std::string& name) {
    for (ui::Window* w : t.app.windows())
      if (w->name() == name) return w;
    return nullptr;
  }
};

struct DialogCase {
  const char* window;
  std::function<void(KeyboardDesktop&)> open;
  // The control that has the focus when the dialog opens.
  const char* first;
  const char* how = "";
  // The button Enter presses from that control; none where Enter belongs to the control itself
  // (the title page's text) or the dialog has no button for it.
  const char* enter = nullptr;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.window << c.how; }

const DialogCase kDialogs[] = {
    {"Form4", [](KeyboardDesktop& d) { d.menu("EventInfo"); }, "Text3"},
    {"LyricsFrm", [](KeyboardDesktop& d) { d.menu("Lyr"); }, "Text1", "", "Command1"},
    {"Dynamics", [](KeyboardDesktop& d) { d.menu("DynEx"); }, "Text1", "", "Command1"},
    {"Fingering", [](KeyboardDesktop& d) { d.menu("Fing"); }, "Check5", "", "Command1"},
    {"TupletRatio", [](KeyboardDesktop& d) { d.menu("TupRatio"); }, "Option2", "", "Command1"},
    {"Form3", [](KeyboardDesktop& d) { d.menu("StaveSet"); }, "Command1", "Stave", "Command1"},
    {"Form3", [](KeyboardDesktop& d) { d.menu("BrailleSet"); }, "Command9", "Braille", "Command9"},
    {"Form3", [](KeyboardDesktop& d) { d.menu("Bar_Set"); }, "Command12", "Bar", "Command12"},
    {"Form7", [](KeyboardDesktop& d) { d.menu("Title_Page"); }, "RichTextBox1"},
    // A group of option buttons is one stop, at its chosen button: no part, when the dialog opens.
    {"Parts", [](KeyboardDesktop& d) { d.menu("AssignPart"); }, "P0"},
    {"AboutVel", [](KeyboardDesktop& d) { d.menu("about"); }, "cmdOK", "", "cmdOK"},
    {"PageMarking", [](KeyboardDesktop& d) { d.t.app.PageMarking.show(); }, "Print_Page", "", "Command1"},
    {"Articulation", [](KeyboardDesktop& d) { d.t.app.Articulation.show(); }, "Check7", "", "Command1"},
    {"RptOption", [](KeyboardDesktop& d) { d.t.app.window_ports.Show_RptOption(); }, "Option1", "",
     "Command1"},
};

class DialogKeyboard : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogKeyboard, OpensOnItsFirstFieldAndEscGivesTheKeyboardBackToTheStaveView) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* stave = d.focus_stave_view();
  ui::Window* window = d.window_named(GetParam().window);
  ASSERT_NE(window, nullptr);
  GetParam().open(d);
  QWidget* dialog = d.front->widget(*window);
  ASSERT_TRUE(dialog->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  ui::Control* first = window->find_control(GetParam().first);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(*first)));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window->visible());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(d.t.app.main_frame.enabled());
  EXPECT_TRUE(test::active_window_settles_on(d.frame));
  EXPECT_TRUE(test::keyboard_settles_on(stave));
}

// Every dialog is its owner's dialog to the window manager: it comes up in front of the main frame
// and stays in front of it while the frame is clicked, and a screen reader finds it as the frame's.
// Enter from the field that has the keyboard presses its default button.
TEST_P(DialogKeyboard, ComesUpInFrontOfTheFrameAndEnterPressesItsDefaultButton) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  ui::Window* window = d.window_named(GetParam().window);
  ASSERT_NE(window, nullptr);
  GetParam().open(d);
  QWidget* dialog = d.front->widget(*window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_EQ(dialog->windowType(), Qt::Dialog);
  ASSERT_NE(dialog->windowHandle(), nullptr);
  EXPECT_EQ(dialog->windowHandle()->transientParent(), d.frame->windowHandle());
  if (GetParam().enter == nullptr) return;
  ui::CommandButton* button = window->default_button();
  ASSERT_NE(button, nullptr) << "no default button";
  EXPECT_EQ(button->name(), GetParam().enter);
  int pressed = 0;
  button->on_click = [&pressed, click = button->on_click] {
    ++pressed;
    if (click) click();
  };
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(*window->find_control(GetParam().first))));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(pressed, 1);
}

// A dialog opened from another dialog stands in front of that one, and gives the keyboard back to
// the button that opened it.
TEST(DialogKeyboard, TheRepeatOptionsStandInFrontOfTheOptionsThatOpenedThem) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* options_widget = d.open_braille_tab();
  SettingsDialog& options = d.t.app.settings_dialog;
  QWidget* opener = d.widget(options.repeat_options_button);
  opener->setFocus(Qt::TabFocusReason);
  QTest::keyClick(opener, Qt::Key_Space);
  QWidget* repeats = d.front->widget(d.t.app.RptOption);
  ASSERT_TRUE(test::active_window_settles_on(repeats));
  ASSERT_NE(repeats->windowHandle(), nullptr);
  EXPECT_EQ(repeats->windowHandle()->transientParent(), options_widget->windowHandle());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(d.t.app.RptOption.visible());
  EXPECT_TRUE(options.visible());
  EXPECT_TRUE(test::active_window_settles_on(options_widget));
  EXPECT_TRUE(test::keyboard_settles_on(opener));
}

// Tab from the Braille tab's octave box goes on to the next field, Start Bar Number, and not to
// the OK: the layout numbers, the style and the text offset after the box are reached too.
TEST(DialogKeyboard, TabFromTheOctaveBoxGoesOnToTheStartBarNumber) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.open_braille_tab();
  SettingsDialog& options = d.t.app.settings_dialog;
  QWidget* octave_box = d.widget(options.octave_sign_every_measure_check);
  octave_box->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(test::keyboard_settles_on(octave_box));
  QTest::keyClick(octave_box, Qt::Key_Tab);
  EXPECT_TRUE(test::keyboard_settles_on(d.widget(options.start_bar_number_box)));
  EXPECT_EQ(options.focused(), &options.start_bar_number_box);
}

// The interval direction is one stop of the Stave tab, just after the clef, whichever of Up and
// Down is chosen: with Up chosen (a bass stave's) Tab from the clef went past it to Common Time,
// Up standing between Cancel and the tabs instead.
TEST(DialogKeyboard, TabFromTheClefReachesTheChosenIntervalDirection) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  d.menu("StaveSet");
  SettingsDialog& options = d.t.app.settings_dialog;
  EXPECT_TRUE(test::active_window_settles_on(d.front->widget(options)));
  for (ui::OptionButton* chosen : {&options.interval_up_option, &options.interval_down_option}) {
    SCOPED_TRACE(chosen->caption());
    chosen->click();
    QWidget* clef = d.widget(options.clef_box);
    clef->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::keyboard_settles_on(clef));
    QTest::keyClick(clef, Qt::Key_Tab);
    EXPECT_TRUE(test::keyboard_settles_on(d.widget(*chosen)));
  }
}

// A dialog opened from the keyboard shows where the keyboard is before any Tab: the field that has
// it looks otherwise than when it has not.
TEST_P(DialogKeyboard, ShowsTheFieldWithTheKeyboardAsItOpens) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  ui::Window* window = d.window_named(GetParam().window);
  ASSERT_NE(window, nullptr);
  GetParam().open(d);
  QWidget* dialog = d.front->widget(*window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QWidget* first = d.widget(*window->find_control(GetParam().first));
  ASSERT_TRUE(test::keyboard_settles_on(first));
  const QImage with_keyboard = first->grab().toImage();
  first->clearFocus();
  ASSERT_FALSE(first->hasFocus());
  EXPECT_TRUE(first->grab().toImage() != with_keyboard) << "the field with the keyboard does not show it";
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogKeyboard, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& param) {
                           return std::string(param.param.window) + param.param.how;
                         });

// Esc in a dialog that has only an OK leaves what the OK would change as it was, and the dialog
// shows what is in force when it opens again.
TEST(DialogKeyboard, EscInTheTupletRatioKeepsTheRatioInForce) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  TupletRatioDialog& dialog = d.t.app.TupletRatio;
  d.menu("TupRatio");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(dialog)));
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(dialog.ratio_one_option)));
  static_cast<QAbstractButton*>(d.widget(dialog.ratio_two_option))->click();
  ASSERT_TRUE(dialog.ratio_two_option.value());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(d.t.app.rhythm.Tuplet_Span, 64);
  d.menu("TupRatio");
  EXPECT_TRUE(dialog.ratio_one_option.value());
  EXPECT_FALSE(dialog.ratio_two_option.value());
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(dialog.ratio_one_option)));
  // Enter takes the choice.
  static_cast<QAbstractButton*>(d.widget(dialog.ratio_half_option))->click();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(d.t.app.rhythm.Tuplet_Span, 32);
}

// The Event Info's buttons clicked with the mouse take the keyboard along: Esc then still closes
// the window and gives the keyboard back to the stave view, not to the frame's menu bar.
TEST(DialogKeyboard, EscAfterEventInfosButtonsWereClickedGivesTheKeyboardBack) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* stave = d.focus_stave_view();
  EventInfoDialog& info = d.t.app.event_info_dialog;
  d.menu("EventInfo");
  QWidget* dialog = d.front->widget(info);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  for (ui::CommandButton* button :
       {&info.next_event_button, &info.next_event_button, &info.previous_event_button}) {
    QTest::mouseClick(d.widget(*button), Qt::LeftButton);
    QApplication::processEvents();
  }
  ASSERT_TRUE(info.visible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(info.visible());
  EXPECT_TRUE(test::active_window_settles_on(d.frame));
  EXPECT_TRUE(test::keyboard_settles_on(stave));
}

// The ratios are one group of radio buttons: an arrow key chooses the next one and takes the
// keyboard to it, round from the last to the first, passing over one that is turned off.
TEST(DialogKeyboard, TheArrowKeysChooseATupletRatio) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  TupletRatioDialog& dialog = d.t.app.TupletRatio;
  d.menu("TupRatio");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(dialog)));
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(dialog.ratio_one_option)));
  const struct {
    Qt::Key key;
    ui::OptionButton TupletRatioDialog::*chosen;
  } steps[] = {{Qt::Key_Down, &TupletRatioDialog::ratio_two_option},
               {Qt::Key_Right, &TupletRatioDialog::ratio_half_option},
               {Qt::Key_Up, &TupletRatioDialog::ratio_two_option},
               {Qt::Key_Left, &TupletRatioDialog::ratio_one_option},
               {Qt::Key_Up, &TupletRatioDialog::ratio_half_option}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    const ui::OptionButton& chosen = dialog.*step.chosen;
    EXPECT_TRUE(chosen.value()) << chosen.caption();
    for (const ui::OptionButton* other :
         {&dialog.ratio_half_option, &dialog.ratio_one_option, &dialog.ratio_two_option})
      if (other != &chosen) {
        EXPECT_FALSE(other->value()) << other->caption();
      }
    EXPECT_TRUE(test::keyboard_settles_on(d.widget(chosen))) << chosen.caption();
  }
  dialog.ratio_one_option.set_enabled(false);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_TRUE(dialog.ratio_two_option.value()) << "the ratio turned off is passed over";
  // Enter takes the ratio chosen with the arrows.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(d.t.app.rhythm.Tuplet_Span, 128);
}

// The symbol chooser of the expression editor is stepped from the keyboard, and a screen reader
// hears each symbol's name, never the characters of the music font that draw it.
TEST(DialogKeyboard, TheSymbolChooserSaysEachSymbolsName) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  DynamicsDialog& dialog = d.t.app.Dynamics;
  d.menu("DynEx");
  dialog.symbols_button.click();
  d.menu("DynEx");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(dialog)));
  QWidget* arrows = d.widget(dialog.symbol_spin);
  ASSERT_TRUE(test::keyboard_settles_on(arrows));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(arrows);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "Symbol");
  EXPECT_EQ(reader->text(QAccessible::Value).toStdString(), "pedal down");
  const struct {
    Qt::Key key;
    const char* code;
    const char* said;
  } steps[] = {{Qt::Key_Up, "v", "up bow"},
               {Qt::Key_Up, "u", "down bow"},
               {Qt::Key_Up, ">", "mordent"},
               {Qt::Key_Up, "<", "trill"},
               {Qt::Key_Up, "#,#", "turn with a natural above and a natural below"},
               {Qt::Key_Up, "#,-", "turn with a natural above and a flat below"},
               {Qt::Key_Down, "#,#", "turn with a natural above and a natural below"},
               {Qt::Key_Down, "<", "trill"}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(dialog.symbol_box.text(), step.code);
    EXPECT_EQ(reader->text(QAccessible::Value).toStdString(), step.said) << step.code;
    // A reader reads the words as the spin's text.
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->text(0, reader->textInterface()->characterCount()).toStdString(),
              step.said);
  }
  // The box that draws the symbol is no stop of its own for the keyboard.
  EXPECT_FALSE(d.widget(dialog.symbol_box)->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(arrows->hasFocus());
}

// The fingering dialog opens on its first box; typed digits toggle the boxes and Enter inserts.
TEST(DialogKeyboard, FingeringTakesTypedFingersAndEnter) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* stave = d.focus_stave_view();
  FingeringDialog& dialog = d.t.app.Fingering;
  d.menu("Fing");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(dialog)));
  ASSERT_TRUE(test::keyboard_settles_on(d.widget(dialog.finger_1_check)));
  QTest::keyClicks(QApplication::focusWidget(), "13");
  EXPECT_EQ(dialog.finger_1_check.value(), 1);
  EXPECT_EQ(dialog.finger_3_check.value(), 1);
  EXPECT_EQ(dialog.finger_2_check.value(), 0);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.visible());
  bool stored = false;
  for (int i = 0; i < kTextStringCount; ++i) stored = stored || d.t.app.score.Text_Strings(i) == " 5";
  EXPECT_TRUE(stored);
  EXPECT_TRUE(test::keyboard_settles_on(stave));
}

// Enter in one of Event Info's boxes applies the boxes, as Apply does: the note shown moves to the
// beat typed.
TEST(DialogKeyboard, EnterInAnEventInfoBoxApplies) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  Application& app = d.t.app;
  test::start_editing_empty_score(app, 1, 4);
  const int32_t id =
      test::add_event(app, 0, 0, 1,
                      ScoreEvent{.Kind = EventKind::AddedNote, .Beat = 1, .Value = 60, .Duration = 10})
          .EventId;
  d.focus_stave_view();
  EventInfoDialog& info = app.event_info_dialog;
  d.menu("EventInfo");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(info)));
  app.reg.Current_Bar = 1;
  app.reg.Info_Slot = app.score.Event_Locator(id).Slot;
  info.show_event(app.reg.Info_Slot);
  ASSERT_EQ(info.beat_box.text(), "1");
  QWidget* beat = d.widget(info.beat_box);
  beat->setFocus(Qt::TabFocusReason);
  QTest::keyClick(beat, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(beat, "3");
  ASSERT_EQ(info.beat_box.text(), "3");
  QTest::keyClick(beat, Qt::Key_Return);
  EXPECT_EQ(locate_event(app.score, id)->Beat, 3);
  EXPECT_TRUE(info.visible());
}

// Enter on a button that has the focus presses that button, not the window's default one.
TEST(DialogKeyboard, EnterPressesTheFocusedButton) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  LyricsWindow& lyrics = d.t.app.LyricsFrm;
  d.menu("Lyr");
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.front->widget(lyrics)));
  QTest::keyClicks(QApplication::focusWidget(), "la la");
  QWidget* cancel = d.widget(lyrics.dismiss_button);
  cancel->setFocus(Qt::TabFocusReason);
  QTest::keyClick(cancel, Qt::Key_Return);
  EXPECT_FALSE(lyrics.visible());
  EXPECT_EQ(d.t.app.score.Lyric_Text(0, d.t.app.score.absolute_bar(0, 1)), "");
}

// What a screen reader reads of a widget as its name.
QString read_name(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

// The lyric box is named for what it holds; the hint above it on how to type a phrase end is said
// after the name, where a reader meets it as the keyboard arrives.
TEST(DialogKeyboard, TheLyricBoxIsNamedForItsWordsAndTellsTheHintAfterTheName) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  d.focus_stave_view();
  d.menu("Lyr");
  QWidget* box = d.widget(d.t.app.LyricsFrm.lyrics_box);
  ASSERT_TRUE(test::keyboard_settles_on(box));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->text(QAccessible::Name), "Lyrics");
  EXPECT_EQ(iface->text(QAccessible::Description), "Use \"\\\" to mark end of phrase");
}

// While the score plays, only the clock speaks, a few times a second; at the end the stop window
// has gone and the keyboard is back where it was. The names are read as the window system runs
// between the notes, as a screen reader would hear them change (Qt sends its change events only
// to a screen reader's bridge, which the offscreen platform has not).
TEST(PlaybackSpeech, OnlyTheClockChangesItsNameAFewTimesASecond) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  QWidget* stave = d.focus_stave_view();
  d.t.app.midi_state.Midi_Enabled = 1;
  d.t.fakes.midi.opened_device = 0;
  d.t.app.settings.Clock_Enabled = true;
  test::add_event(d.t.app, 0, 0, 4,
                  ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Value = 60, .Duration = 10});
  QWidget* stop_window = d.front->widget(d.t.app.stop_window);
  std::map<QWidget*, QString> heard;
  std::map<QWidget*, int> changes;
  const auto listen = [&] {
    QList<QWidget*> widgets = stop_window->findChildren<QWidget*>() + d.frame->findChildren<QWidget*>();
    widgets << stop_window << d.frame;
    for (QWidget* w : widgets) {
      const QString name = read_name(w);
      const auto [it, first] = heard.try_emplace(w, name);
      if (!first && it->second != name) {
        it->second = name;
        ++changes[w];
      }
    }
  };
  listen();
  d.t.app.playback_ports.yield = listen;
  const int64_t start = d.t.fakes.clock.now;
  Play_Click(d.t.app.playback_context());
  const double seconds = static_cast<double>(d.t.fakes.clock.now - start) / 1e6;
  ASSERT_GT(seconds, 5.0);
  QWidget* clock = d.widget(d.t.app.stop_window.clock_label);
  for (const auto& [widget, count] : changes)
    if (widget != clock)
      ADD_FAILURE() << test::widget_label(widget) << " changed its name " << count << " times";
  // It does speak: at least once a second.
  EXPECT_GE(changes[clock], seconds);
  EXPECT_LE(changes[clock], 4 * seconds + 2);
  EXPECT_FALSE(stop_window->isVisible());
  EXPECT_TRUE(test::keyboard_settles_on(stave));
}

// Where the keyboard is when Play is chosen, in a score just loaded from a MIDI file, and the key
// that chooses it there.
struct PlayCase {
  const char* name;
  std::function<QWidget*(KeyboardDesktop&)> place_keyboard;
  Qt::Key key = Qt::Key_O;
  Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

const PlayCase kPlayCases[] = {
    // Where the load left it: the notation window's first stave view.
    {"StaveViewCtrlO", [](KeyboardDesktop&) { return QApplication::focusWidget(); }},
    // In the braille, clicked into after Translate.
    {"BrailleCtrlO",
     [](KeyboardDesktop& d) {
       d.menu("Translate");
       QWidget* braille = d.widget(d.t.app.braille_window.braille_box);
       if (braille != nullptr) braille->setFocus(Qt::MouseFocusReason);
       return braille;
     }},
    // On the Play button, reached with Tab and pressed with Space: it is off while the score plays,
    // and the keyboard comes back to it, not to the button after it.
    {"PlayButtonSpace",
     [](KeyboardDesktop& d) {
       QWidget* play = d.widget(d.t.app.main_frame.play_button);
       play->setFocus(Qt::TabFocusReason);
       return play;
     },
     Qt::Key_Space, Qt::NoModifier},
};

class PlaybackFromTheKeyboard : public ::testing::TestWithParam<PlayCase> {};

// Play from the keyboard right after a MIDI load, as a transcriber plays what they loaded: the
// score sounds, the stop window is up with the keyboard on Stop while it plays, and when the score
// ends the window goes and the keyboard is back where it was.
TEST_P(PlaybackFromTheKeyboard, PlaysTheScoreAndGivesTheKeyboardBack) {
  KeyboardDesktop d;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d.frame));
  test::load_note_names(d.t.app);
  d.t.app.reg.Score_Changed = false;
  d.t.dialogs.answer_file((test::test_data_folder() / "midi/minuet.mid").string());
  {
    // The file dialog has the keyboard while the score loads, as on the desktop.
    QWidget file_dialog;
    file_dialog.show();
    file_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&file_dialog));
    d.t.app.main_frame.find_menu("File")->find("Load")->find("Midi")->click();
  }
  ASSERT_EQ(d.t.app.score.Staves_Per_System, 1);
  d.frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.frame));
  QWidget* before = GetParam().place_keyboard(d);
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(test::keyboard_settles_on(before));

  // The window system runs while the score plays, as on the desktop; the fake clock runs it fast.
  qt::PlaybackYield window_system(*d.front, d.t.app.stop_window);
  QWidget* stop_window = d.front->widget(d.t.app.stop_window);
  bool stop_had_the_keyboard = false;
  d.t.app.playback_ports.yield = [&] {
    window_system();
    stop_had_the_keyboard =
        stop_had_the_keyboard || (stop_window->isVisible() &&
                                  QApplication::focusWidget() == d.widget(d.t.app.stop_window.stop_button));
  };
  d.t.app.midi_state.Midi_Enabled = 1;
  d.t.fakes.midi.opened_device = 0;
  d.t.fakes.midi.messages.clear();
  QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);

  int notes_on = 0;
  for (const uint32_t message : d.t.fakes.midi.messages)
    if ((message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) > 0) ++notes_on;
  EXPECT_GT(notes_on, 10);
  EXPECT_TRUE(stop_had_the_keyboard);
  EXPECT_FALSE(stop_window->isVisible());
  EXPECT_TRUE(d.t.app.main_frame.play_button.enabled());
  EXPECT_TRUE(test::active_window_settles_on(d.frame));
  EXPECT_TRUE(test::keyboard_settles_on(before));
}

INSTANTIATE_TEST_SUITE_P(AfterAMidiLoad, PlaybackFromTheKeyboard, ::testing::ValuesIn(kPlayCases),
                         [](const ::testing::TestParamInfo<PlayCase>& param) { return param.param.name; });

}  // namespace
}  // namespace vellora
