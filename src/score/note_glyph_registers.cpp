/*
 * Copies the three glyph values one way or the other; a store with no load or choice before it
 * writes whatever the registers last held.
 */
#include "score/note_glyph_registers.h"

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_note_glyph(Registers& reg, const ScoreEvent& event) {
  reg.pending.GlyphChar = event.GlyphChar;
  reg.pending.GlyphY = event.GlyphY;
  reg.pending.StaffY = event.StaffY;
}

void store_note_glyph(const Registers& reg, ScoreEvent& event) {
  event.GlyphChar = reg.pending.GlyphChar;
  event.GlyphY = reg.pending.GlyphY;
  event.StaffY = reg.pending.StaffY;
}

}  // namespace vellora
