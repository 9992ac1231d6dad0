#pragma once

namespace vellora {

struct Registers;
struct ScoreTables;

// Takes the undo snapshot of Current_Page before an edit. A failure passes to the caller, which
// reports it under its own name.
void Notation_Save_Undo(ScoreTables& score, const Registers& reg);

}  // namespace vellora
