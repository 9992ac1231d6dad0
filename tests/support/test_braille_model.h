#pragma once
// The edit model (support/test_edit_model.h) with the braille translation's working state, without
// the application object and its windows: a test of the bar translation builds its context from
// these, and a score written as text (batch/score_text.h) is built into the edit model.

#include "braille/music/braille_music_context.h"
#include "support/test_edit_model.h"

namespace vellora::test {

struct TestBrailleModel : TestEditModel {
  // The whole model, as the model's procedures take it.
  ModelContext model_context() { return context(); }
  // The model and the translation's state, as the bar translation takes them.
  BrailleMusicContext braille_music_context() {
    return BrailleMusicContext{score, reg, layout, tool, pitch, settings, dialogs, braille_music};
  }

  BrailleMusicState braille_music;
};

}  // namespace vellora::test
