#include "score/note_glyph_registers.h"

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_note_glyph(Registers& reg, const ScoreEvent& event) {
  reg.Cur_Glyph = event.GlyphChar;
  reg.Cur_Glyph_Y = event.GlyphY;
  reg.Cur_Staff_Y = event.StaffY;
}

void store_note_glyph(const Registers& reg, ScoreEvent& event) {
  event.GlyphChar = reg.Cur_Glyph;
  event.GlyphY = reg.Cur_Glyph_Y;
  event.StaffY = reg.Cur_Staff_Y;
}

}  // namespace vellora
