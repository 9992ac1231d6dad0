#pragma once
// The rests of a MIDI import: a file holds none, only time in which no note sounds. The silence
// counted in the rest cursor is cut into rests that respect the beat and the bar.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;

// Writes the silence of the rest cursor as rests, from its position onwards, and empties it. While
// no pitch sounds the silence runs from the cursor (where the last written note ends) to tick time
// `now`, so that the written notes and rests fill the bar whatever the notes' played lengths;
// while one sounds only the silence counted stands. The silence snaps to the tick tolerance; one
// too short for the shortest note setting stays counted. It is cut into: the part of a beat
// already gone when it begins off the beat (within its bar), the rest of a bar it runs past, whole
// bars, whole beats, and a last piece. Each piece long enough to be written becomes a rest of the
// track's stave (none in the conductor track) in part Rest_Part, and the cursor moves past it.
void Flush_Rest(const MidiImportContext& ctx, Midi_Import_State& state, double now);

}  // namespace vellora
