/*
 * Builds the braille of the three signs as strings in ctx.braille_music, which can be written
 * although the context is const. Each call overwrites the strings of its own sign, so a caller
 * takes them before asking for the next of that kind.
 */
#include "braille/music/time_key_tempo_signs.h"

#include <cstdlib>
#include <string>

#include "braille/music/braille_music_context.h"
#include "braille/music/music_signs.h"

namespace vellora {

using music::lower_digits;
using music::upper_digits;

void Braille_Time_Sig(const BrailleMusicContext& ctx) {
  BrailleMusicState& state = ctx.braille_music;
  const int numerator = ctx.layout.Time_Sig_Num;
  const int denominator = ctx.layout.Time_Sig_Den;
  // A number the time signature cannot hold (zero or below) has no digits.
  state.Time_Sig_Upper = "#" + (numerator > 0 ? upper_digits(numerator) : std::string());
  state.Time_Sig_Lower = denominator > 0 ? lower_digits(denominator) : std::string();
}

void Braille_Key_Sig(const BrailleMusicContext& ctx, int key) {
  if (key == 0) return;
  const int count = std::abs(key);
  const char accidental = key > 0 ? '%' : '<';
  std::string& sign = ctx.braille_music.Key_Sig_Braille;
  // A key of -2 gives "<<"; a key of 4 gives "#D%", the count standing before a single accidental.
  if (count <= 3)
    sign.assign(static_cast<size_t>(count), accidental);
  else
    sign = "#" + upper_digits(count) + accidental;
}

void Braille_Tempo(const BrailleMusicContext& ctx, int32_t tempo) {
  ctx.braille_music.Tempo_Braille = "?7#" + upper_digits(tempo);
}

}  // namespace vellora
