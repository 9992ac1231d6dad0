// The main frame's option toggles, the MIDI port and Play buttons, the editor buttons, and the
// stop window of playback.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "playback/midi_port.h"
#include "support/test_app.h"

namespace vellora {
namespace {

// One option under test: the menu entry's name and a way to reach the flag it switches. The flag
// is a function of the application, not a pointer, because each run below builds a fresh TestApp;
// the reference it returns lives only as long as that app. Each lambda needs its explicit bool&
// return type, since without it the flag would be returned as a copy.
struct Toggle {
  const char* entry;
  std::function<bool&(Application&)> flag;
};

TEST(MainFrameOptions, EachOptionEntryTogglesItsFlagAndCheckAndTwoPressesRestoreThem) {
  const Toggle toggles[] = {
      {"Autobeam", [](Application& a) -> bool& { return a.settings.Auto_Beam; }},
      {"StaveTrack", [](Application& a) -> bool& { return a.settings.Track_Mouse; }},
      {"partcolors", [](Application& a) -> bool& { return a.settings.Show_Parts; }},
      {"Imm_Trans", [](Application& a) -> bool& { return a.settings.Immediate_Translation; }},
      {"SixK", [](Application& a) -> bool& { return a.six_key.SixKeyOn; }},
      {"Combine_Staves", [](Application& a) -> bool& { return a.settings.Combine_Staves_On; }},
      {"Track_Playback", [](Application& a) -> bool& { return a.settings.Follow_Playback; }},
      {"clock", [](Application& a) -> bool& { return a.settings.Clock_Enabled; }},
  };
  for (const Toggle& toggle : toggles) {
    // Starting from both states shows that the entry inverts the flag and does not merely set it.
    for (bool start : {false, true}) {
      SCOPED_TRACE(std::string(toggle.entry) + (start ? " from on" : " from off"));
      test::TestApp t;
      test::make_empty_score(t.app, 1, 4);
      int translations = 0;
      // Counts the calls in place of translating.
      t.app.Build_Braille_Page_Lyrics = [&] { ++translations; };
      ui::MenuItem& item = *t.app.main_frame.find_menu(toggle.entry);
      bool& flag = toggle.flag(t.app);
      // Flag and check mark are set to the same start by hand, so that the two agree before the
      // first click.
      flag = start;
      item.set_checked(start);
      // Counted from here, so that redraws made while setting up the score do not enter the
      // result.
      const size_t redraws = t.app.notation_window.page_redraws().size();
      item.click();
      EXPECT_EQ(flag, !start);
      EXPECT_EQ(item.checked(), !start);
      item.click();
      EXPECT_EQ(flag, start);
      EXPECT_EQ(item.checked(), start);
      // Show Parts redraws the page each time; Immediate Translation translates when switched on.
      const std::string entry = toggle.entry;
      EXPECT_EQ(t.app.notation_window.page_redraws().size() - redraws, entry == "partcolors" ? 2u : 0u);
      // Of two presses exactly one switches the option on, the first when starting from off and
      // the second when starting from on, so one translation is expected either way.
      EXPECT_EQ(translations, entry == "Imm_Trans" ? 1 : 0);
    }
  }
}

TEST(MainFrameOptions, MidiOutTogglesTheOutputAndEnablesPlayEvenWhenTheOpenFails) {
  struct Case {
    const char* name;
    int open_result;
    ui::Colour button;
  };
  // The open result changes only the button's colour: with 4 the output still counts as enabled,
  // but the port button keeps its closed colour.
  for (const Case& c :
       {Case{"device opens", 0, kPortOpenColour}, Case{"device fails", 4, kPortClosedColour}}) {
    SCOPED_TRACE(c.name);
    test::TestApp t;
    t.fakes.midi.open_result = c.open_result;
    MainFrame& frame = t.app.main_frame;
    ui::MenuItem& entry = *frame.find_menu("MidiOut");
    // Disabled beforehand, so that finding it enabled later proves the entry did it.
    frame.play_button.set_enabled(false);
    entry.click();
    EXPECT_EQ(t.app.midi_state.Midi_Enabled, 1);
    EXPECT_TRUE(entry.checked());
    EXPECT_TRUE(frame.play_button.enabled());
    EXPECT_EQ(frame.midi_port_button.back_colour(), c.button);
    // The port button works on the same state as the menu entry, so this click switches the output
    // off again and clears the entry's check.
    frame.midi_port_button.click();
    EXPECT_EQ(t.app.midi_state.Midi_Enabled, 0);
    EXPECT_FALSE(entry.checked());
    EXPECT_EQ(frame.midi_port_button.back_colour(), kPortClosedColour);
    EXPECT_EQ(t.fakes.midi.opened_device, -2);
  }
}

TEST(MainFrameOptions, ThePlayEntryPressesPlayAndTheMidiInEntryIsDisabled) {
  test::TestApp t;
  test::make_empty_score(t.app, 1, 4);
  test::add_event(t.app, 0, 0, 1,
                  ScoreEvent{.Kind = EventKind::Note, .Beat = 1, .Ticks = 0, .Value = 60, .Duration = 10});
  // The output is put into its enabled state directly, with device 0 as the open one, without
  // going through the MidiOut entry.
  t.app.midi_state.Midi_Enabled = 1;
  t.fakes.midi.opened_device = 0;
  t.app.main_frame.find_menu("Play")->click();
  // Playback ran to its end: the program change and the note went out, Play is back and the stop
  // button done.
  const std::vector<uint32_t>& sent = t.fakes.midi.messages;
  ASSERT_FALSE(sent.empty());
  // The status is the lowest byte of a message; the mask drops the channel and leaves the kind,
  // here a program change.
  EXPECT_EQ(sent.front() & 0xF0, 0xC0u);
  // Key and velocity follow the status byte, so 0x00503C90 is a note-on for key 0x3C (60) at
  // velocity 0x50. A note-on with velocity 0 means note-off and must not count.
  const auto middle_c_on = [](uint32_t m) {
    return (m & 0xF0) == 0x90 && ((m >> 8) & 0xFF) == 60 && (m >> 16) != 0;
  };
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), middle_c_on));
  EXPECT_TRUE(t.app.main_frame.play_button.enabled());
  EXPECT_FALSE(t.app.stop_window.stop_button.enabled());
  EXPECT_EQ(t.app.main_frame.find_menu("Play")->shortcut(), "Ctrl+O");
  EXPECT_FALSE(t.app.main_frame.find_menu("MidiIn")->enabled());
}

TEST(MainFrameOptions, TheEditorButtonsShowOneWindowOrBoth) {
  // The table holds one rule: pressing the button of a visible editor leaves that editor alone on
  // screen, and pressing the button of a hidden one shows both, tiled. A false notation_button
  // means the braille button is pressed.
  struct Case {
    const char* name;
    bool notation_visible, braille_visible;
    bool notation_button;
    bool notation_after, braille_after;
    bool tiled;
  };
  const Case cases[] = {
      {"notation from both", true, true, true, true, false, false},
      {"notation from braille alone", false, true, true, true, true, true},
      {"notation from notation alone", true, false, true, true, false, false},
      {"braille from both", true, true, false, false, true, false},
      {"braille from notation alone", true, false, false, true, true, true},
      {"braille from braille alone", false, true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestApp t;
    // Each shown maximised, as View Score and View Braille leave them.
    for (ui::Window* editor :
         {static_cast<ui::Window*>(&t.app.notation_window), static_cast<ui::Window*>(&t.app.braille_window)})
      editor->set_window_state(ui::WindowState::Maximized);
    c.notation_visible ? t.app.notation_window.show() : t.app.notation_window.hide();
    c.braille_visible ? t.app.braille_window.show() : t.app.braille_window.hide();
    // Taken after the windows are set up, so that only requests caused by the button count.
    const int arranged = t.app.main_frame.arrange_requests();
    (c.notation_button ? t.app.main_frame.notation_editor_button : t.app.main_frame.braille_editor_button)
        .click();
    EXPECT_EQ(t.app.notation_window.visible(), c.notation_after);
    EXPECT_EQ(t.app.braille_window.visible(), c.braille_after);
    EXPECT_EQ(t.app.main_frame.arrange_requests() > arranged, c.tiled);
    if (!c.tiled) {
      // Without tiling, the pressed button's editor is the one left showing, so its state is the
      // one checked. The cast gives both arms of the conditional the common base type.
      const ui::Window& shown =
          c.notation_button ? static_cast<ui::Window&>(t.app.notation_window) : t.app.braille_window;
      EXPECT_EQ(shown.window_state(), ui::WindowState::Maximized);
    } else {
      // Tiled windows are no longer maximised, so that View Score or Braille maximises its window
      // again.
      EXPECT_EQ(t.app.notation_window.window_state(), ui::WindowState::Normal);
      EXPECT_EQ(t.app.braille_window.window_state(), ui::WindowState::Normal);
    }
  }
}

// Sets up by hand the state of a playback under way, with the output open, the frame and Play
// disabled, Stop enabled and the cursors showing, so that each effect of the one click on Stop can
// be seen.
TEST(StopWindow, StopGivesPlayAndTheFrameBackHidesTheCursorAndCyclesTheOutput) {
  test::TestApp t;
  test::make_empty_score(t.app, 2, 8);
  t.app.edit_ports.Notation_DefineStaves();
  t.app.midi_state.Midi_Enabled = 1;
  Midi_Open(t.app.midi_port_context());
  t.app.main_frame.set_enabled(false);
  t.app.main_frame.play_button.set_enabled(false);
  t.app.stop_window.show();
  t.app.stop_window.stop_button.set_enabled(true);
  // The signal must be clear before the click, or finding it set afterwards would prove nothing.
  EXPECT_FALSE(t.app.midi_state.Stop_Playback);
  t.app.notation_window.playback_cursors.for_each([](int, ui::Line& line) { line.set_visible(true); });
  const int closes = t.fakes.midi.closes;
  t.app.stop_window.stop_button.click();
  EXPECT_TRUE(t.app.midi_state.Stop_Playback);
  EXPECT_TRUE(t.app.main_frame.enabled());
  EXPECT_TRUE(t.app.main_frame.play_button.enabled());
  EXPECT_FALSE(t.app.stop_window.stop_button.enabled());
  EXPECT_TRUE(t.app.stop_window.visible());
  t.app.notation_window.playback_cursors.for_each([](int, ui::Line& line) { EXPECT_FALSE(line.visible()); });
  // One more close, together with a device open afterwards, shows that the output was closed and
  // opened again; -2 is what the fake holds once the output is switched off.
  EXPECT_EQ(t.fakes.midi.closes, closes + 1);
  EXPECT_NE(t.fakes.midi.opened_device, -2);
  EXPECT_EQ(t.app.main_frame.midi_port_button.back_colour(), kPortOpenColour);
  // Shown again for the next playback, the window clears the signal.
  t.app.stop_window.show();
  // The window was still visible after Stop, so it is the call to show() that clears the signal,
  // not a change from hidden to visible.
  EXPECT_FALSE(t.app.midi_state.Stop_Playback);
}

}  // namespace
}  // namespace vellora
