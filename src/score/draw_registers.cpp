/*
 * Copies one event into the registers field by field, so they keep these values until another
 * event is loaded.
 */
#include "score/draw_registers.h"

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_draw_registers(Registers& reg, const ScoreEvent& event) {
  // The kind is copied whole, highlight bit included, where kind_code() would drop that bit.
  reg.drawn.Kind = event.Kind;
  reg.drawn.Beat = event.Beat;
  reg.drawn.Ticks = event.Ticks;
  reg.drawn.Value = event.Value;
  reg.drawn.Duration = event.Duration;
  reg.drawn.Accidental = event.Accidental;
  reg.drawn.PartnerId = event.PartnerId;
  reg.drawn.Flags = event.Flags;
  reg.drawn.EntryX = event.EntryX;
  reg.drawn.GlyphY = event.GlyphY;
  reg.drawn.GlyphChar = event.GlyphChar;
  reg.drawn.StaffY = event.StaffY;
  reg.Work_Part = static_cast<int16_t>(event.part());
}

}  // namespace vellora
