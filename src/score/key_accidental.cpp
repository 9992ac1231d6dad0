/*
 * Lets the key's sign pick the accidental once the note's letter proves altered.
 */
#include "score/key_accidental.h"

#include "score/pitch_spelling.h"
#include "score/registers.h"

namespace vellora {

void apply_key_accidental(const PitchTables& pitch, Registers& reg) {
  // An empty name must stop here, before front() reads it.
  if (reg.Note_Name.empty() || !key_alters_letter(pitch, reg.Key_Sig, reg.Note_Name.front())) return;
  if (reg.Key_Sig < 0) reg.pending.Accidental = AccidentalCode::KeyFlat;
  if (reg.Key_Sig > 0) reg.pending.Accidental = AccidentalCode::KeySharp;
}

}  // namespace vellora
