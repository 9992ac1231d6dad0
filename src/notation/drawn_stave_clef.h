#pragma once
// The clef the registers keep for the stave being drawn (Stave_Clef of Draw_Stave), which the key
// signature and the beamed heads are placed for.

#include <cstdint>

namespace vellora {

struct Registers;

// The stave's entry; failure 9 for a stave beyond the table.
int16_t& drawn_stave_clef(Registers& reg);
int16_t drawn_stave_clef(const Registers& reg);

}  // namespace vellora
