#pragma once
// Writing the notes of a MIDI track into its stave once the track has been read: every note on the
// grid (import_grid.h) and in its part (import_parts.h), cut at the bar lines, at the triplets and
// into written lengths, its pieces tied; and the rests that make every part of every bar add up.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;

// Writes the notes of Held_Notes into the stave of Event_Stave and empties Held_Notes.
// - A note lasts from its start to its end moved to the grid; one the grid leaves without length
//   lasts one division. A note played shorter than the tick tolerance is not written, and one that
//   runs past a bar line by no more than it ends at the bar line. A note that would
//   begin before the same key has ended begins where it ends. Notes beyond the bar table are not
//   written.
// - Each part is cut where one of its notes begins or ends, at the bar lines and at every third of
//   a triplet; a stretch of a triplet is one note of the triplet's class, any other stretch the
//   longest written lengths that fill it, longest first. A note's pieces are tied one to the next
//   (Tied_Pieces); pieces of one part with one start and length are a chord.
// - Pieces are written in time order, the signs of the bar forgotten at every new bar, and each
//   counts toward the stave's clef (Pitch_Sum, Note_Count).
// - In bars 1 to the piece's last bar, every part that holds a note of the bar gets rests where
//   it is silent: a triplet's class for every third of a triplet, elsewhere the rest of a beat
//   begun, then whole beats, then what is left, each in the longest written lengths. A bar where
//   no part holds a note gets one rest for the whole bar, of no part.
// - Every bar of the stave is then put in time order (Notation_ReOrder).
void write_track_notes(const MidiImportContext& ctx, Midi_Import_State& state);

}  // namespace vellora
