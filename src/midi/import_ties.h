#pragma once
// Ties of a MIDI import: where the import cuts one held note into pieces (at a bar line, or into
// written lengths), the pieces are joined by ties as the tie tool makes them, so the notation and
// the braille show one held note.

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;

// Ties every pair of Tied_Pieces, earlier piece to later, as the tie and slur tool links two notes,
// under Batch_Link_Mode, in the part of the earlier piece, and gives the later piece the sign the
// import chose for it; a pair whose pieces are no longer in the score is left. Empties Tied_Pieces;
// Current_Part, the position registers and Batch_Link_Mode are as before afterwards.
void link_tied_pieces(const MidiImportContext& ctx, Midi_Import_State& state);

}  // namespace vellora
