#pragma once
// Marking the event under the mouse in the current bar, so that the next edit acts on it and the
// user sees which one that is.

namespace vellora {

struct NotationContext;

// Clears the highlight bit of every event of bar Current_Bar of stave Current_Stave, highlights
// the first event in slot order under (Mouse_X, Mouse_Y) that the edit mode may act on, makes it
// Current_Slot (0 when none is hit) and draws the bar again. Positions are measured with the bar
// geometry as it stands (Bar_Left, Bar_Left_Room, Beat_Width).
void Notation_Show_Position(const NotationContext& ctx);

}  // namespace vellora
