#pragma once
// MIDI note numbers by the names of their notes, middle C as C4, for the tests that enter notes by
// pitch.

#include <cstdint>

namespace vellora::test {

inline constexpr int16_t C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74,
                         E5 = 76;

}  // namespace vellora::test
