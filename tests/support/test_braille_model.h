#pragma once
// The score model with the braille translation's working state, without the application object
// and its windows: a test of the bar translation builds its context from these.

#include "braille/music/braille_music_context.h"
#include "support/test_model.h"

namespace vellora::test {

struct TestBrailleModel : TestModel {
  // The model and the translation's state, as the bar translation takes them.
  BrailleMusicContext braille_music_context() {
    return BrailleMusicContext{score, reg, layout, tool, pitch, settings, dialogs, braille_music};
  }

  BrailleMusicState braille_music;
};

}  // namespace vellora::test
