#pragma once
// The clef in force on one stave at one point of the score.

#include <cstdint>

namespace vellora {

struct ScoreTables;
struct Registers;

// Finds the clef in force at (page, stave, bar) and, inside the bar, at the cursor position
// (Cursor_Beat, Cursor_Tick). page and bar are adjusted in place (a page below 0 becomes 0, an
// absolute bar becomes a bar of the page, a bar below 1 becomes 1). The result goes to
// Clef_In_Force, Stave_Clef(stave) and the stave header's clef. Reports nothing.
void Notation_Get_Clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar);

}  // namespace vellora
