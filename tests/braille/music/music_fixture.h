#pragma once
// The music fixture (braille/music/music_fixture_on.h) in the application: scores are translated
// by the Translate command, for a test that reads what the windows were asked or showed.

#include <functional>
#include <string>
#include <utility>

#include "app/application.h"
#include "batch/score_text.h"
#include "braille/music/music_fixture_on.h"
#include "support/test_app.h"

namespace vellora::test {

struct MusicInApplication {
  Application& fixture_model() { return app; }
  void fixture_build_score(const std::string& text) { batch::build_score_from_text(app, text); }
  void fixture_translate() { app.main_frame.Translate_Click(); }
  void fixture_set_layout(std::function<void()> layout) { app.Build_Braille_Page_Lyrics = std::move(layout); }

  TestApp t;
  Application& app = t.app;
};

using MusicTest = MusicTestOn<MusicInApplication>;

}  // namespace vellora::test
