#pragma once
// Rests of the parts of a MIDI import. Notes that start together with different lengths are put
// in an upper and a lower part; the silence of the stave is written only while no note sounds, so
// a part that is silent while the other sounds needs rests of its own for its bar to add up.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;

// After a track: in every bar of the stave of Event_Stave up to the piece's last bar that holds a
// note of the upper or lower part, the stave's rests of no part give way when no note of no part
// is there, and every part that holds a note gets rests (cut as the stave's silence is) wherever
// none of its notes and rests covers the bar. Rest_Part is 0 afterwards; the rest cursor and the
// note table are emptied.
void fill_part_silences(const MidiImportContext& ctx, Midi_Import_State& state);

}  // namespace vellora
