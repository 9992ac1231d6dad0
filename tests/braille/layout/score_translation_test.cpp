// The whole-score translation on the model alone: it starts only when no layout holds the score's
// temporary events, and whatever happens it leaves the score, the position and the idle state as
// it found them.

#include "braille/layout/score_translation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "braille/layout/translation_run_position.h"
#include "braille/music/music_model_fixture.h"

namespace vellora::test {
namespace {

// A test calls set_position before the run and expect_left_as_found after it, because the second
// checks the position that the first has set.
class ScoreTranslationTest : public MusicModelTest {
 protected:
  void set_position() { set_translation_position(model); }

  void expect_left_as_found() {
    expect_translation_position(model);
    EXPECT_TRUE(model.braille_music.Translation_Idle);
    EXPECT_EQ(continuation_events(), 0);
  }
};

TEST_F(ScoreTranslationTest, TranslatesWithTheTemporaryEventsInPlaceForTheLayout) {
  score(kSlurIntoPage);
  set_position();
  // Taken before the run and compared after it: the temporary events must not leave the id counter
  // raised.
  const int32_t ids = model.score.Last_Event_Id;
  int layouts_run = 0;
  // The layout callback runs in the middle of the translation, the one place where this test can
  // see the busy state: not idle, and one continuation event in the score, where
  // expect_left_as_found wants none afterwards.
  build_page_lyrics = [&] {
    ++layouts_run;
    EXPECT_FALSE(model.braille_music.Translation_Idle);
    EXPECT_EQ(continuation_events(), 1);
  };
  EXPECT_TRUE(translate_score(model.braille_layout_context(), build_page_lyrics));
  // Without this count, a run that skipped the layout would also skip the expectations inside the
  // callback and still pass.
  EXPECT_EQ(layouts_run, 1);
  EXPECT_EQ(bars(), (std::vector<std::string>{"U;B\"DEFCCG ", "HIJDUC ", "EF~2VU ", " "}));
  EXPECT_TRUE(model.reg.Braille_Changed);
  EXPECT_EQ(model.score.Last_Event_Id, ids);
  expect_left_as_found();
}

TEST_F(ScoreTranslationTest, StartsNotWhileTheScoreHoldsAnotherRunsEvents) {
  const struct {
    const char* what;
    std::function<void(TestBrailleLayoutModel&)> busy;
  } cases[] = {
      {"a style being applied", [](TestBrailleLayoutModel& m) { m.settings.Style_Combo_Busy = true; }},
      {"a layout running", [](TestBrailleLayoutModel& m) { m.braille_layout.Layout_Running = true; }},
  };
  for (const auto& c : cases) {
    // The cases share one model, so both flags are cleared first and each refusal comes from the
    // flag of its own case.
    model.settings.Style_Combo_Busy = false;
    model.braille_layout.Layout_Running = false;
    score("music 0\n| C4/4 |");
    model.reg.Braille_Changed = false;
    layouts.clear();
    c.busy(model);
    EXPECT_FALSE(translation_may_start(model.braille_layout_context())) << c.what;
    // translate_score refuses by itself with false, without throwing, even when the caller has not
    // asked translation_may_start.
    EXPECT_FALSE(translate_score(model.braille_layout_context(), build_page_lyrics)) << c.what;
    EXPECT_FALSE(model.reg.Braille_Changed) << c.what;
    // Still the empty text; a translated bar would hold at least a blank.
    EXPECT_EQ(model.score.Braille_Bars(0, 0, 1), "") << c.what;
    EXPECT_TRUE(layouts.empty()) << c.what;
  }
}

TEST_F(ScoreTranslationTest, AFailingLayoutLeavesNothingBehind) {
  score(kSlurIntoPage);
  set_position();
  // Thrown while the temporary events are in place, so they must be removed as the exception
  // leaves; the caller still receives the Failure.
  build_page_lyrics = [] { fail(kFailureSubscript, "layout"); };
  EXPECT_THROW(translate_score(model.braille_layout_context(), build_page_lyrics), Failure);
  expect_left_as_found();
}

}  // namespace
}  // namespace vellora::test
