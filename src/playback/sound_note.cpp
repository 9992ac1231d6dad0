#include "playback/sound_note.h"

#include <algorithm>
#include <cmath>

#include "base/failure_scope.h"
#include "playback/midi_messages.h"
#include "score/pitch_spelling.h"

namespace vellora {

namespace {

void send(const SoundNoteContext& ctx, uint32_t message) {
  ctx.state.Midi_Result = ctx.midi.short_message(message) == 0 ? 0 : 1;
}

// The semitones a natural sign moves the written note: the key signature flattens or sharpens the
// note's letter, and the natural takes that back.
int natural_offset(const SoundNoteContext& ctx) {
  Registers& reg = ctx.model.reg;
  // The note spelled is the entered one, not the event last drawn.
  spell_midi_number(ctx.model, reg.Current_Page, reg.Current_Bar, reg.pending.Value);
  reg.Note_Letter = reg.Note_Name.substr(0, 1);
  Notation_Key_Adjust(ctx.model);
  if (reg.Note_Letter.find('b') != std::string::npos) return 1;
  if (reg.Note_Letter.find('#') != std::string::npos) return -1;
  return 0;
}

int accidental_offset(const SoundNoteContext& ctx, int16_t accidental) {
  switch (accidental) {
    case 1:
    case 4:
      return 1;
    case 2:
    case 5:
      return -1;
    case 7:
    case 10:
      return 2;
    case 8:
    case 11:
      return -2;
    case 3:
    case 6:
      return natural_offset(ctx);
    default:
      return 0;
  }
}

}  // namespace

double entered_note_seconds(float duration_code, int32_t tempo) {
  // A tempo box left empty or at 0 would make the wait endless: the slowest tempo stands in.
  const double crotchets_a_minute = std::max<int32_t>(tempo, 1);
  return std::pow(2.0, duration_code / 2.0) * 1.875 / crotchets_a_minute;
}

void Midi_Midi_Sound_Note(const SoundNoteContext& ctx, float& length) {
  FailureScope scope("Midi_Midi_Sound_Note");
  Registers& reg = ctx.model.reg;
  if (length > 16) length = 0;
  if (ctx.state.Midi_Enabled == 0) return;
  // The note before stops first, whether or not its timer has run out.
  scope.step([&] {
    if (ctx.state.Pending_Note_Off > 0) send(ctx, ctx.state.Pending_Note_Off);
    ctx.stop_note_off_timer();
  });
  scope.step([&] {
    reg.pending.Value =
        static_cast<int16_t>(reg.pending.Value + accidental_offset(ctx, reg.pending.Accidental));
  });
  scope.step([&] { ctx.state.Note_Seconds = entered_note_seconds(length, ctx.model.settings.Score_Tempo); });
  scope.step([&] {
    const int channel = ctx.Stave_Table(reg.Current_Stave, StaveColumn::Channel);
    if (reg.pending.Value <= 6 || reg.pending.Value >= 128 || channel < 0 || channel >= kChannelOff) return;
    const int program = ctx.Stave_Table(reg.Current_Stave, StaveColumn::Program);
    ctx.state.Channel_Velocity[channel] = 0x55;
    send(ctx, program_change(channel, program));
    const uint32_t on = note_on(channel, reg.pending.Value, ctx.state.Channel_Velocity[channel]);
    ctx.state.Pending_Note_Off = note_off(channel, reg.pending.Value);
    reg.pending.Value = static_cast<int16_t>(reg.pending.Value - ctx.Drag_Transpose);
    send(ctx, on);
    // The note-off follows after the note's length, while the program goes on.
    const double ms = std::ceil(ctx.state.Note_Seconds * 1000.0);
    ctx.start_note_off_timer(static_cast<int>(std::clamp(ms, 1.0, 3.6e6)));
  });
  ui::report_failures(ctx.model.dialogs, scope);
}

void Midi_Note_Off_Due(const SoundNoteContext& ctx) {
  ctx.stop_note_off_timer();
  if (ctx.state.Pending_Note_Off > 0) send(ctx, ctx.state.Pending_Note_Off);
}

}  // namespace vellora
