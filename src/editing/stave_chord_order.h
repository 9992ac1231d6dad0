#pragma once
// The chords of one stave ordered again throughout the score, after the direction its intervals
// are written in changed.

#include <cstdint>

namespace vellora {

struct EditContext;

// Orders the chords at every beat and 64th of every bar of stave `stave` on every page, in the
// time of each bar's record and the interval direction the settings give the stave; a bar whose
// time cannot be counted in beats is passed over, and a stave the score does not have is left
// alone. Every note keeps its length, whatever the edit mode and the length in hand. Current_Page,
// Current_Stave and Current_Bar are as they were afterwards, the cursor's time is not touched, and
// the working time signature is the last bar's.
void order_stave_chords(const EditContext& ctx, int16_t stave);

}  // namespace vellora
