#pragma once
// Midi_Play_Notes: plays the score on the MIDI output in real time, from bar 1 of the current page
// to the end of the last page, with the elapsed-time clock in the stop window and, with Follow
// Playback on, a cursor line that follows the music through the notation window.

#include <functional>

#include "notation/notation_context.h"
#include "platform/platform.h"
#include "playback/midi_state.h"
#include "score/stave_table.h"
#include "ui/buttons.h"
#include "ui/port.h"
#include "ui/scroll_bar.h"
#include "ui/text_box.h"
#include "ui/window.h"

namespace vellora {

// What playback asks of the windows above it.
struct PlaybackPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // Lets the window system paint and the stop button be pressed; nothing else takes input.
  ui::Port<void()> yield{this, "yield"};
  // Waits until the clock's counter reaches the count given, the window system running as in
  // yield meanwhile: what asks the program something while it waits (a screen reader) is answered
  // at once, not only between waits.
  ui::Port<void(int64_t)> wait_until{this, "wait_until"};
  // Form1.LinkBtoN: the braille caret goes to the first braille line of Current_Bar.
  ui::Port<void()> LinkBtoN{this, "LinkBtoN"};
  // At the end: the focus goes to the braille window when it is visible, else to the notation
  // window.
  ui::Port<void()> give_focus{this, "give_focus"};
};

struct PlaybackContext {
  // The score, the registers, the settings, the stave pictures with their cursor lines Line1, and
  // the page redraw (ports.redraw_page).
  NotationContext notation;
  const StaveTable& Stave_Table;
  platform::MidiOutput& midi;
  platform::Clock& clock;
  MidiState& state;
  ui::Window& MDIForm1;
  // The Play button and the tempo box of the main frame.
  ui::CommandButton& Command5;
  ui::TextBox& Text1;
  // The stop window, its clock caption and its stop button.
  ui::Window& Form5;
  ui::Label& Form5_Label1;
  ui::CommandButton& Form5_Command1;
  // The notation window's scroll bars, which page following moves; none when null.
  ui::ScrollBar* VScroll1 = nullptr;
  ui::ScrollBar* HScroll1 = nullptr;
  const PlaybackPorts& ports;
};

void Midi_Play_Notes(const PlaybackContext& ctx);

// The seconds one 64th of a beat lasts at `tempo` crotchets a minute under the denominator `den`;
// 0 when the tempo or the denominator gives none.
double tick_seconds(double tempo, int den);

// The Play button's work before playback: every stave picture draws in black, Play is disabled and
// the stop button enabled, the stop signal cleared and the clock started; then Midi_Play_Notes.
void Play_Click(const PlaybackContext& ctx);

}  // namespace vellora
