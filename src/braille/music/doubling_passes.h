#pragma once
// The doubling rule of braille music applied to one bar's braille: a sign that stands at more than
// three successive notes is written twice at the first, left out in between and written once at
// the last.

#include <string>
#include <string_view>

namespace vellora {

// Chord interval signs, each of the seven in turn (they stand after their note).
void Braille_Double_Intervals(std::string& text);

// One two-cell articulation sign (it stands before its note); `octave_marks` are the octave marks
// passed over, the seven less the sign's own first cell.
void Braille_Double_Sign(std::string& text, std::string_view sign, std::string_view octave_marks);

// The staccato placeholder (Staccato_Hold), which becomes the staccato cell after this pass.
void Braille_Double_Staccato(std::string& text);

}  // namespace vellora
