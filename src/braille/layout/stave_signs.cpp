/*
 * Maps a clef code to braille text: the hand sign is chosen here, the clef sign copied from the
 * music signs.
 */
#include "braille/layout/stave_signs.h"

#include "braille/music/music_signs.h"
#include "score/score_event.h"

namespace vellora {

std::string clef_hand_sign(int16_t clef) {
  if (clef == ClefCode::Treble || clef == ClefCode::Alto) return ".>";
  if (clef == ClefCode::Tenor || clef == ClefCode::Bass) return "_>";
  return {};
}

std::string clef_sign(int16_t clef) { return std::string(music::Braille_Clef_Sign(clef)); }

}  // namespace vellora
