#pragma once
// The accidental the key signature gives a note as it is entered or put back: the in-force code
// of the key (KeySharp, KeyFlat) when the key alters the note's letter.

namespace vellora {

struct PitchTables;
struct Registers;

// When the key Key_Sig alters the first letter of Note_Name, pending.Accidental = KeyFlat in a flat
// key and KeySharp in a sharp key; otherwise pending.Accidental is left. A key outside -7..+7 fails
// (5) and leaves it.
void apply_key_accidental(const PitchTables& pitch, Registers& reg);

}  // namespace vellora
