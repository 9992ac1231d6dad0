#pragma once
// Ties of a MIDI import: where the import cuts one held note into pieces (at a bar line, or into
// written lengths), the pieces are joined by ties as the tie tool makes them, so the notation and
// the braille show one held note.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;
struct ScoreTables;

// Ties every pair of Tied_Pieces, earlier piece to later, as the tie and slur tool links two notes,
// under Batch_Link_Mode, in the part of the earlier piece, and gives the later piece the sign the
// import chose for it; a pair whose pieces are no longer in the score is left. Empties Tied_Pieces;
// Current_Part, the position registers and Batch_Link_Mode are as before afterwards.
void link_tied_pieces(const MidiImportContext& ctx, Midi_Import_State& state);

// The import writes a track's notes before it chooses the track's clef, and ties them where the
// notes stand then; the rebuild places the notes again under the clef chosen. Afterwards each tie
// of the imported score is put back at its first note: both its ends take that note's StaffY.
void place_ties_at_their_notes(ScoreTables& score);

}  // namespace vellora
