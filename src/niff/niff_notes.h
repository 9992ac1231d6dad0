#pragma once
// The NIFF note, rest and stem chunks. Every note and rest becomes an event with its own time
// (AddedNote) at the time of the last slice; the notes of a chord arrive one after the other and
// join at that time as chord notes. A voice tag puts notes and rests in the upper or lower part.

namespace vellora {

struct NiffContext;

// 'note': staff step, duration; grace notes get a short value by their flags, the Grace flag and
// a slash (PartnerId 1).
void niff_note(const NiffContext& ctx);

// 'rest': its shape gives the value unless the duration names one; a whole rest is a whole-bar
// rest. A multi-measure rest of n bars puts one whole-bar rest in each of its bars (n at most
// kNiffMaxRestBars).
void niff_rest(const NiffContext& ctx);

// 'stem': the direction of the stems of the notes that follow, from its placement tag.
void niff_stem(const NiffContext& ctx);

// The most bars one multi-measure rest fills; a numeral above it is taken as this many.
inline constexpr int kNiffMaxRestBars = 1000;

}  // namespace vellora
