#include "score/draw_registers.h"

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_draw_registers(Registers& reg, const ScoreEvent& event) {
  reg.Draw_Kind = event.Kind;
  reg.Draw_Beat = event.Beat;
  reg.Draw_Tick = event.Ticks;
  reg.Draw_Value = event.Value;
  reg.Draw_Duration = event.Duration;
  reg.Draw_Accidental = event.Accidental;
  reg.Draw_Partner = event.PartnerId;
  reg.Draw_Flags = event.Flags;
  reg.Draw_Entry_X = event.EntryX;
  reg.Draw_Glyph_Y = event.GlyphY;
  reg.Draw_Glyph = event.GlyphChar;
  reg.Draw_Staff_Y = event.StaffY;
  reg.Work_Part = static_cast<int16_t>(event.part());
}

}  // namespace vellora
