#include "editing/current_event_registers.h"

#include <cstdint>

#include "score/registers.h"
#include "score/score_event.h"

namespace vellora {

void load_current_event_registers(Registers& reg, const ScoreEvent& event) {
  reg.Cursor_Beat = event.Beat;
  reg.Cursor_Tick = event.Ticks;
  reg.Cur_Value = static_cast<int16_t>(event.Value);
  reg.Cur_Accidental = event.Accidental;
  reg.Cur_Partner = event.PartnerId;
  reg.Cur_Flags = event.Flags;
}

}  // namespace vellora
