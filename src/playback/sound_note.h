#pragma once
// Sounding an entered note: when a note is entered, changed or dragged in the notation window, it
// is played once on the MIDI output for its length at the score tempo. The caller goes on at once:
// a timer sends the note-off, and a new note first stops the one before.

#include <concepts>
#include <cstdint>
#include <functional>

#include "platform/platform.h"
#include "playback/midi_state.h"
#include "score/pitch_spelling.h"
#include "score/settings.h"
#include "score/stave_table.h"
#include "score/tool_state.h"

namespace vellora {

// What a holder must have to make a SoundNoteModel: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept SoundNoteHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.tool } -> std::convertible_to<ToolState&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.settings } -> std::convertible_to<const Settings&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// The part of the model sounding a note works on: the registers of the note (its value spelled,
// the key applied and given back), the duration (a code above 16 becomes 0), the bar records that
// give the key, the note-name tables, the score tempo, and the error box. Made from any context
// holding these.
struct SoundNoteModel {
  const ScoreTables& score;
  Registers& reg;
  ToolState& tool;
  const PitchTables& pitch;
  const Settings& settings;
  ui::DialogService& dialogs;

  SoundNoteModel(const ScoreTables& s, Registers& r, ToolState& t, const PitchTables& p, const Settings& st,
                 ui::DialogService& d)
      : score(s), reg(r), tool(t), pitch(p), settings(st), dialogs(d) {}
  template <SoundNoteHolder Holder>
  SoundNoteModel(const Holder& c) : SoundNoteModel(c.score, c.reg, c.tool, c.pitch, c.settings, c.dialogs) {}
};

struct SoundNoteContext {
  SoundNoteModel model;
  const StaveTable& Stave_Table;
  // Semitones the note drag adds to pending.Value (the drag takes them off again afterwards).
  const int16_t& Drag_Transpose;
  platform::MidiOutput& midi;
  MidiState& state;
  // The note-off timer, whose handler is Midi_Note_Off_Due: started to fire once after a number of
  // milliseconds, or stopped.
  std::function<void(int milliseconds)> start_note_off_timer;
  std::function<void()> stop_note_off_timer;
};

// Plays the note of pending.Value and pending.Accidental, `length` (a Duration_Code) long, on the channel
// and program of Current_Stave. A length above 16 becomes 0 first; pending.Value is left with the
// accidental applied, less Drag_Transpose.
void Midi_Midi_Sound_Note(const SoundNoteContext& ctx, float& length);

// The note-off timer fired: the note last started stops.
void Midi_Note_Off_Due(const SoundNoteContext& ctx);

// Seconds a note of `duration_code` lasts at `tempo` crotchets a minute: a crotchet (10) is one
// beat, each step of 2 doubles it.
double entered_note_seconds(float duration_code, int32_t tempo);

}  // namespace vellora
