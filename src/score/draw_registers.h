#pragma once
// The event in hand, loaded into the Draw_ registers at the full width of its fields, with its
// part in Work_Part.

namespace vellora {

struct Registers;
struct ScoreEvent;

void load_draw_registers(Registers& reg, const ScoreEvent& event);

}  // namespace vellora
