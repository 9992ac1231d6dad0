#pragma once
// Writing the notes and rests of a MIDI import into the score: each piece gets a slot at the end
// of its bar (the bar is re-ordered later), its own time (kind 12), a new event id, its glyph and
// its entry x.

#include <cstdint>

namespace vellora {

struct MidiImportContext;
struct Midi_Import_State;
struct NoteRow;
struct ScoreTables;

// Writes one note piece of key number `key` starting where `row` says (its Start in its Bar),
// with DurationCode `code`, on stave Event_Stave - 1. The pitch is spelled for the bar's key and
// the signs written before it in the bar. At the same beat and tick of the bar a rest is removed,
// a note of the same length makes this one a chord note (kind 9), and a note of another length
// puts this one in the lower part (2) when that note is higher, else the upper part (1). The
// event's flags hold that part and nothing else; it is linked to nothing (PartnerId 0). Returns the
// new event's id, 0 when nothing was written.
int32_t Place_Imported_Note(const MidiImportContext& ctx, Midi_Import_State& state, int key,
                            const NoteRow& row, float code);

// Writes one rest of DurationCode `code` at position `start` of absolute bar `bar` on stave
// Event_Stave - 1, in part Rest_Part, linked to nothing.
void Place_Imported_Rest(const MidiImportContext& ctx, Midi_Import_State& state, int bar, double start,
                         float code);

// Writes the final bar line (the bar-line tool's end bar) after the last beat of absolute bar `bar`
// on stave Event_Stave - 1.
void Place_Imported_End_Bar(const MidiImportContext& ctx, Midi_Import_State& state, int bar);

// Takes the event in `slot` of a bar out: the events after it move down one slot, their locator
// entries with them.
void remove_imported_event(ScoreTables& score, int page, int stave, int bar, int slot);

}  // namespace vellora
