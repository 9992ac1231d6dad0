#pragma once
// The stave of a single-event edit: the stave of the cursor's stave picture.

namespace vellora {

struct Registers;
struct ScoreTables;

// Current_Stave = Current_Line mod Staves_Per_System; a score without staves is failure 11.
void set_cursor_stave(const ScoreTables& score, Registers& reg);

}  // namespace vellora
