/*
 * Makes the calls on the MIDI output and keeps Midi_Result and the main frame in step with them.
 * Each operation stores the device's answer in one step and updates the display in the next, then
 * reports the failures its scope gathered.
 */
#include "playback/midi_port.h"

#include "base/failure_scope.h"

namespace vellora {

namespace {

void show_port(const MidiPortContext& ctx, bool open) {
  ctx.show_port_colour(open ? kPortOpenColour : kPortClosedColour);
}

void show_enabled(const MidiPortContext& ctx, bool enabled) {
  ctx.state.Midi_Enabled = enabled ? 1 : 0;
  ctx.check_midi_out(enabled);
  show_port(ctx, enabled);
}

// Keeps the low 15 bits so that a wide code fits Midi_Result without turning negative: 40000 is
// stored as 7232.
int16_t result(int code) { return code == 0 ? 0 : static_cast<int16_t>(code & 0x7FFF); }

}  // namespace

void Midi_Open(const MidiPortContext& ctx) {
  FailureScope scope("Midi_Open");
  scope.step([&] { ctx.state.Midi_Result = result(ctx.midi.open(ctx.Midi_Device_Id)); });
  scope.step([&] { show_enabled(ctx, ctx.state.Midi_Result == 0); });
  ui::report_failures(ctx.dialogs, scope);
}

void Midi_Midi_On(const MidiPortContext& ctx) {
  FailureScope scope("Midi_Midi_On");
  scope.step([&] {
    ctx.state.Midi_Result = result(ctx.midi.reset());
    // A closed output answers reset with an error, so this also opens a port that was closed;
    // Midi_Result then holds the open's answer.
    if (ctx.state.Midi_Result != 0) ctx.state.Midi_Result = result(ctx.midi.open(ctx.Midi_Device_Id));
  });
  scope.step([&] { show_port(ctx, ctx.state.Midi_Result == 0); });
  ui::report_failures(ctx.dialogs, scope);
}

void Midi_Midi_Off(const MidiPortContext& ctx) {
  FailureScope scope("Midi_Midi_Off");
  scope.step([&] { ctx.state.Midi_Result = result(ctx.midi.close()); });
  // Red whatever the close answered, unlike Midi_Close, which goes by the result.
  scope.step([&] { show_port(ctx, false); });
  ui::report_failures(ctx.dialogs, scope);
}

void Midi_Close(const MidiPortContext& ctx) {
  // Its failures are shown under the name of the open, as the error box has always named them.
  FailureScope scope("Midi_Open");
  scope.step([&] { ctx.state.Midi_Result = result(ctx.midi.close()); });
  scope.step([&] { show_enabled(ctx, ctx.state.Midi_Result != 0); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
