#pragma once
// The stop window, shown while the score plays: the stop button and the playback clock.

#include <cstdint>
#include <functional>

#include "playback/midi_port.h"
#include "playback/midi_state.h"
#include "ui/buttons.h"
#include "ui/control_array.h"
#include "ui/line.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace vellora {

struct StopWindowContext {
  MidiState& state;
  // The main frame and its Play button, given back by the stop button.
  ui::Window& main_frame;
  ui::CommandButton& play_button;
  // The playback cursor lines of the stave pictures, and how many pictures there are.
  ui::ControlArray<ui::Line>& playback_cursors;
  const int16_t& Stave_Pictures;
  std::function<MidiPortContext()> midi_port;
};

class StopWindow : public ui::Window {
 public:
  explicit StopWindow(StopWindowContext ctx);

  ui::CommandButton stop_button{this, "Command1"};
  // The playback clock: "00:00:00" at the start, then minutes, seconds and hundredths.
  ui::Label clock_label{this, "Label1"};
  // Sends the note-off of an entered note once it has sounded its length.
  ui::Timer NoteOffTimer{this, "NoteOffTimer"};

  // The stop button: playback ends at its next pass, Play and the main frame come back, the cursor
  // lines go, and the output is closed and opened again to silence every note.
  void stop_button_click();

 private:
  StopWindowContext ctx_;
};

}  // namespace vellora
