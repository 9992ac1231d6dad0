#pragma once
// The braille of a time signature, a key signature and a metronome mark. The callers decide where
// a sign is written; common time and alla breve they write themselves as ".C" and "_C".

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

// Time_Sig_Upper = the number sign and the numerator in upper-cell digits, Time_Sig_Lower = the
// denominator in lower-cell digits, from Time_Sig_Num / Time_Sig_Den: 3/4 is "#C" and "4".
void Braille_Time_Sig(const BrailleMusicContext& ctx);

// Key_Sig_Braille = the sign of a key of 1..7 sharps or flats (negative keys are flats): one to
// three accidentals, else the number sign, the count in an upper-cell digit and one accidental.
// A key of 0 leaves Key_Sig_Braille as it was.
void Braille_Key_Sig(const BrailleMusicContext& ctx, int key);

// Tempo_Braille = a quarter note, the equals sign and the number sign, then the crotchets per
// minute (Score_Tempo) in upper-cell digits: 120 is "?7#ABJ".
void Braille_Tempo(const BrailleMusicContext& ctx, int32_t tempo);

}  // namespace vellora
