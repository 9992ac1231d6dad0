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
  Command1.set_geometry({240, 120, 495, 495});
  Command1.set_caption("Stop");
  Command1.set_tooltip("Stop Playback");
  Command1.set_enabled(false);
  Command1.on_click = [this] { Command1_Click(); };
  // Esc stops the playback as the button does.
  set_cancel_button(&Command1);
  Label1.set_geometry({840, 120, 1935, 615});
  Label1.set_font({"MS Sans Serif", 24});
  Label1.set_fore_colour(kClockRed);
  Label1.set_back_colour(kStopWindowGrey);
  Label1.set_caption("00:00:00");
  on_activate = [this] { ctx_.state.Stop_Playback = false; };
}

void StopWindow::Command1_Click() {
  ctx_.state.Stop_Playback = true;
  ctx_.Command5.set_enabled(true);
  Command1.set_enabled(false);
  ctx_.MDIForm1.set_enabled(true);
  for (int i = 0; i < ctx_.Stave_Pictures; ++i)
    if (ctx_.Line1.loaded(i)) ctx_.Line1(i).set_visible(false);
  const MidiPortContext port = ctx_.midi_port();
  Midi_Midi_Off(port);
  Midi_Midi_On(port);
}

}  // namespace vellora
