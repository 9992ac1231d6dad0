#pragma once
// The signs that may stand before a stave's music at the start of a braille line or paragraph: the
// hand sign and the clef sign that the stave's clef calls for.

#include <cstdint>
#include <string>

namespace vellora {

// ".>" (right hand) for the treble and alto clefs, "_>" (left hand) for the tenor and bass clefs;
// nothing for any other clef value.
std::string clef_hand_sign(int16_t clef);

// The clef sign of a clef code; nothing for any other value.
std::string clef_sign(int16_t clef);

}  // namespace vellora
