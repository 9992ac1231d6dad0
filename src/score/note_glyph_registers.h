#pragma once
// The glyph of the event in hand travels between the event's cached layout fields (StaffY,
// GlyphChar, GlyphY) and the registers that choosing a note's character reads and writes
// (pending.StaffY, pending.GlyphChar, pending.GlyphY).

namespace vellora {

struct Registers;
struct ScoreEvent;

// The event's glyph into the registers, so that a duration or pitch without a character of its
// own keeps the one the event already has.
void load_note_glyph(Registers& reg, const ScoreEvent& event);

// The glyph the registers hold into the event.
void store_note_glyph(const Registers& reg, ScoreEvent& event);

}  // namespace vellora
