#pragma once
// Writing the notes and rests of a MIDI import into the score: each piece gets a slot at the end
// of its bar (the bar is re-ordered later), its own time (kind 12), a new event id, its glyph and
// its entry x.

#include <cstdint>

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;
struct ImportPosition;

// Writes one note piece of key number `key` at `at` (a position in an absolute bar) with
// DurationCode `code` in part `part` (0 none, 1 upper, 2 lower) on stave Event_Stave - 1. The pitch
// is spelled for the bar's key and the signs written before it in the bar, in the stave and in its
// part (Spell_Imported_Piece); a piece tied from the one before (`tied_from`, that piece's event id,
// 0 for none) takes its pitch from the tie and stands on that piece's line or space. Notes of the same
// part, moment and length make a chord: the one written last is a note with its own time (kind 12),
// those before it chord notes (kind 9). The event's flags hold the part and nothing else; it is
// linked to nothing (PartnerId 0). Returns the new event's id, 0 when nothing was written.
int32_t Place_Imported_Note(const MidiImportContext& ctx, Midi_Import_State& state, int key,
                            const ImportPosition& at, float code, int part, int32_t tied_from);

// Writes one rest of DurationCode `code` at position `start` of absolute bar `bar` on stave
// Event_Stave - 1, in part `part`, linked to nothing.
void Place_Imported_Rest(const MidiImportContext& ctx, Midi_Import_State& state, int bar, double start,
                         float code, int part);

// Writes the final bar line (the bar-line tool's end bar) after the last beat of absolute bar `bar`
// on stave Event_Stave - 1.
void Place_Imported_End_Bar(const MidiImportContext& ctx, Midi_Import_State& state, int bar);

}  // namespace vellora
