#pragma once
// The music fixture (braille/music/music_fixture_on.h) in the model alone
// (support/test_braille_layout_model.h), without the application and its windows: scores are
// translated by the procedure the Translate command runs.

#include <functional>
#include <string>
#include <utility>

#include "batch/score_text.h"
#include "braille/layout/score_translation.h"
#include "braille/music/music_fixture_on.h"
#include "support/test_braille_layout_model.h"

namespace vellora::test {

struct MusicInModel {
  TestBrailleLayoutModel& fixture_model() { return model; }
  void fixture_build_score(const std::string& text) {
    batch::build_score_from_text(model.edit_context(), text);
  }
  void fixture_translate() { translate_score(model.braille_layout_context(), build_page_lyrics); }
  void fixture_set_layout(std::function<void()> layout) { build_page_lyrics = std::move(layout); }

  TestBrailleLayoutModel model;
  std::function<void()> build_page_lyrics;
};

using MusicModelTest = MusicTestOn<MusicInModel>;

}  // namespace vellora::test
