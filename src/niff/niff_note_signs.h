#pragma once
// The signs a NIFF file attaches to the note just read: a written accidental changes the note's
// accidental (and, on a letter the key alters, its value); an articulation sets the note's
// articulation flags or adds a symbol beside it; ornaments and tremolos become expression texts.

#include <cstdint>
#include <string>

namespace vellora {

struct NiffContext;
struct ScoreEvent;

// The note the signs attach to: the last note or rest added (slot NIFF_Last_Slot) when that slot of
// the current bar holds a note; nothing when no note precedes the sign in the bar.
ScoreEvent* niff_note_just_read(const NiffContext& ctx);

// The accidental code a NIFF accidental stands for (1 double flat, 2 flat, 3 natural, 4 sharp,
// 5 double sharp); 0 for any other.
int16_t niff_accidental_code(int niff_code);

// Writes accidental `accidental` (an AccidentalCode) on `note`, the note of staff step
// NIFF_Staff_Step: in a key that alters the note's letter (the key of bar NIFF_Bar, the letter as
// that key spells the note's value) a natural, and
// a sharp or flat while no natural is in force on that step, take the key's alteration out of the
// note's value; double sharps and flats leave it. The sign is then in force on the step.
// Changes Key_Sig, drawn.Value, Note_Name; Spell_Accidental is 0 afterwards.
void niff_write_accidental(const NiffContext& ctx, ScoreEvent& note, int16_t accidental);

// Articulation flags after a NIFF articulation of `value`: 2 accent; 3 tenuto (mezzo-staccato on
// a staccato note); 4 staccato (mezzo-staccato on a tenuto note); any other leaves them.
int32_t niff_articulated_flags(int32_t flags, int value);

// The articulation value whose sign is a symbol text beside the note.
inline constexpr int kNiffArticulationSymbol = 8;

// The texts of ornaments (a trill for 7 to 10) and tremolos (one to four strokes); empty for any
// other value.
std::string niff_ornament_text(int value);
std::string niff_tremolo_text(int strokes);

}  // namespace vellora
