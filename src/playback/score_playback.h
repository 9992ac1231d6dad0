#pragma once
// Midi_Play_Notes: plays the score on the MIDI output in real time, from bar 1 of the current page
// to the end of the last page, with the elapsed-time clock in the stop window and, with Follow
// Playback on, a cursor line that follows the music through the notation window.

#include <concepts>
#include <cstdint>
#include <string>

#include "notation/notation_context.h"
#include "platform/platform.h"
#include "playback/midi_state.h"
#include "score/stave_table.h"
#include "ui/port.h"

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
  // notation_window.LinkBtoN: the braille caret goes to the first braille line of Current_Bar.
  ui::Port<void()> LinkBtoN{this, "LinkBtoN"};
  // At the end: the focus goes to the braille window when it is visible, else to the notation
  // window.
  ui::Port<void()> give_focus{this, "give_focus"};

  // The main frame takes input, or none while the score plays.
  ui::Port<void(bool enabled)> enable_frame{this, "enable_frame"};
  // The main frame's play_button, and the stop window's stop_button.
  ui::Port<void(bool enabled)> enable_play{this, "enable_play"};
  ui::Port<void(bool enabled)> enable_stop{this, "enable_stop"};
  // The stop window comes up or goes; its clock_label shows `time`.
  ui::Port<void()> show_stop_window{this, "show_stop_window"};
  ui::Port<void()> hide_stop_window{this, "hide_stop_window"};
  ui::Port<void(const std::string& time)> show_clock{this, "show_clock"};
  // The main frame's tempo_box shows `tempo`.
  ui::Port<void(const std::string& tempo)> show_tempo{this, "show_tempo"};
  // Every stave picture draws in black from now on.
  ui::Port<void()> ink_staves_black{this, "ink_staves_black"};
  // The cursor line of stave picture `line` (one of the notation window's playback_cursors) stands
  // across it at `x` and shows, or hides; a picture not made has none, and nothing happens.
  ui::Port<void(int line, double x)> show_cursor{this, "show_cursor"};
  ui::Port<void(int line)> hide_cursor{this, "hide_cursor"};
  // The notation window's scrolling as playback follows the music: the height of one stave picture
  // (in twips), the vertical_scroll_bar's largest value, read and set, the value it scrolls to, and
  // the half of the system line the horizontal_scroll_bar shows.
  ui::Port<double()> stave_picture_height{this, "stave_picture_height"};
  ui::Port<int()> scroll_max{this, "scroll_max"};
  ui::Port<void(int max)> set_scroll_max{this, "set_scroll_max"};
  ui::Port<void(int value)> scroll_to{this, "scroll_to"};
  ui::Port<void()> scroll_to_top{this, "scroll_to_top"};
  ui::Port<void(bool second_half)> show_line_half{this, "show_line_half"};
};

// What a holder must have to make a PlaybackScore: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept PlaybackScoreHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.settings } -> std::convertible_to<Settings&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
  { c.draw } -> std::convertible_to<NotationRegisters&>;
  { c.ports } -> std::convertible_to<EditPorts&>;
};

// The part of the model and of the drawing playback works on: the score it gathers and follows,
// the registers, the bar geometry that places the cursor, the note-name tables and error box the
// gathering's ordering uses, the settings (the tempo written as the music changes it), the
// registers the drawing shares, and the page redraw (ports.redraw_page). Made from any context
// holding these.
struct PlaybackScore {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  const PitchTables& pitch;
  Settings& settings;
  ui::DialogService& dialogs;
  NotationRegisters& draw;
  EditPorts& ports;

  PlaybackScore(ScoreTables& s, Registers& r, LayoutRegisters& l, const PitchTables& p, Settings& st,
                ui::DialogService& d, NotationRegisters& dr, EditPorts& po)
      : score(s), reg(r), layout(l), pitch(p), settings(st), dialogs(d), draw(dr), ports(po) {}
  template <PlaybackScoreHolder Holder>
  PlaybackScore(const Holder& c)
      : PlaybackScore(c.score, c.reg, c.layout, c.pitch, c.settings, c.dialogs, c.draw, c.ports) {}
};

struct PlaybackContext {
  PlaybackScore model;
  const StaveTable& Stave_Table;
  platform::MidiOutput& midi;
  platform::Clock& clock;
  MidiState& state;
  // The windows playback shows itself in: the main frame, the stop window, the notation window.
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
