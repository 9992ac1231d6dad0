#pragma once
// What the braille music translation works on: the score model (the bars it reads and the
// temporary span continuations it adds and takes out again, the registers it translates through,
// the settings that choose its signs) and its own state, which lives from one bar to the next.
// The application object owns both and hands the translation this context.

#include "braille/music/braille_music_state.h"
#include "score/model_context.h"

namespace vellora {

struct BrailleMusicContext : ModelContext {
  BrailleMusicState& braille_music;
};

}  // namespace vellora
