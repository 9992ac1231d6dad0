/*
 * Maps an accidental code to the semitones it shifts a pitch, key-signature codes counting like
 * written ones; naturals and unlisted codes fall through to 0.
 */
#include "score/score_event.h"

namespace vellora {

int accidental_alteration(int16_t accidental) {
  switch (accidental) {
    case AccidentalCode::Sharp:
    case AccidentalCode::KeySharp: return 1;
    case AccidentalCode::Flat:
    case AccidentalCode::KeyFlat: return -1;
    case AccidentalCode::DoubleSharp:
    case AccidentalCode::KeyDoubleSharp: return 2;
    case AccidentalCode::DoubleFlat:
    case AccidentalCode::KeyDoubleFlat: return -2;
    default: return 0;
  }
}

}  // namespace vellora
