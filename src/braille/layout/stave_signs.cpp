#include "braille/layout/stave_signs.h"

#include "braille/layout/braille_marks.h"
#include "score/score_event.h"

namespace vellora {

std::string clef_hand_sign(int16_t clef) {
  if (clef == ClefCode::Treble || clef == ClefCode::Alto) return ".>";
  if (clef == ClefCode::Tenor || clef == ClefCode::Bass) return "_>";
  return {};
}

std::string clef_sign(int16_t clef) {
  switch (clef) {
    case ClefCode::Treble:
      return ">/L";
    case ClefCode::Alto:
      return ">+L";
    case ClefCode::Tenor:
      return std::string(">+") + kDot5 + "L";
    case ClefCode::Bass:
      return ">#L";
    default:
      return {};
  }
}

}  // namespace vellora
