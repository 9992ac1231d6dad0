#pragma once
// What the MIDI import takes from meta events and program changes: title page lines, track names
// as stave names, lyrics, tempo, time and key signatures (into the bar table and the bar-1 events
// of the current page), the end of a track, and each note track's channel and program.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;

// The meta event in hand (state.Event of state.Track). A tempo, time or key signature whose values
// cannot be used changes nothing.
void Handle_Meta_Event(const MidiImportContext& ctx, Midi_Import_State& state);

// The program change in hand: the stave of a note track takes its channel and program.
void Handle_Program_Change(const MidiImportContext& ctx, Midi_Import_State& state);

}  // namespace vellora
