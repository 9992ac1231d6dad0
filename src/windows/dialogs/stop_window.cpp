/*
 * Builds a frameless window that stays on top, and ends playback from it through the shared
 * MidiState. Activating the window clears Stop_Playback, and the stop button sets it and then
 * gives the main frame back.
 */
#include "windows/dialogs/stop_window.h"

#include <utility>

namespace vellora {

namespace {

constexpr ui::Colour kStopWindowGrey = 0xC0C0C0;
constexpr ui::Colour kClockRed = 0x0000FF;

}  // namespace

StopWindow::StopWindow(StopWindowContext ctx) : ui::Window("Form5"), ctx_(std::move(ctx)) {
  // No title bar shows it; a screen reader names the window by it.
  set_caption("Playback");
  set_border_style(ui::BorderStyle::None);
  set_control_box(false);
  set_stays_on_top(true);
  set_geometry({6345, 600, 3135, 780});
  set_back_colour(kStopWindowGrey);
  set_fore_colour(kClockRed);
  stop_button.set_geometry({240, 120, 495, 495});
  stop_button.set_caption("Stop");
  stop_button.set_tooltip("Stop Playback");
  // Starts disabled and is disabled again by each click, so it has to be enabled before each
  // playback that is to be stoppable.
  stop_button.set_enabled(false);
  stop_button.on_click = [this] { stop_button_click(); };
  // Esc stops the playback as the button does.
  set_cancel_button(&stop_button);
  clock_label.set_geometry({840, 120, 1935, 615});
  clock_label.set_font({"MS Sans Serif", 24});
  clock_label.set_fore_colour(kClockRed);
  clock_label.set_back_colour(kStopWindowGrey);
  clock_label.set_caption("00:00:00");
  on_activate = [this] { ctx_.state.Stop_Playback = false; };
}

void StopWindow::stop_button_click() {
  ctx_.state.Stop_Playback = true;
  ctx_.play_button.set_enabled(true);
  stop_button.set_enabled(false);
  ctx_.main_frame.set_enabled(true);
  // Stave_Pictures is a reference, so the count is the one at the time of the click.
  for (int i = 0; i < ctx_.Stave_Pictures; ++i)
    if (ctx_.playback_cursors.loaded(i)) ctx_.playback_cursors(i).set_visible(false);
  // Fetched once, so closing and reopening work from the same port context.
  const MidiPortContext port = ctx_.midi_port();
  Midi_Midi_Off(port);
  Midi_Midi_On(port);
}

}  // namespace vellora
