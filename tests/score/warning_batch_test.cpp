/*
 * Checks when a raised warning reaches the user: at once when no batch is open, at the end of the
 * outermost batch otherwise, and not at all under a WarningSilence. Batches and silences act for
 * the scope of their object, and held warnings gather in the model's shared warnings state until
 * the outermost batch closes.
 */
#include "score/warning_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_model.h"

namespace vellora {
namespace {

// The number is the help topic opened when the user answers Help.
const Warning kFirst{"WARNING!\rfirst", 13};
const Warning kSecond{"WARNING!\rsecond", 7};

TEST(WarningBatch, AWarningOutsideAnyRunIsShownAtOnceWithOkAndHelp) {
  test::TestModel t;
  t.dialogs.answer_message(ui::MsgAnswer::Help);
  t.dialogs.answer_message(ui::MsgAnswer::Help);
  t.dialogs.answer_message(ui::MsgAnswer::Ok);
  raise_warning(t.context(), kFirst);

  // Help opens the topic and leaves the box up until OK.
  ASSERT_EQ(t.dialogs.asked().size(), 3u);
  for (const ui::AskedDialog& asked : t.dialogs.asked()) {
    EXPECT_EQ(asked.text, kFirst.text);
    EXPECT_EQ(asked.buttons, ui::MsgButtons::OkHelp);
    EXPECT_EQ(asked.icon, ui::MsgIcon::Critical);
    EXPECT_EQ(asked.title, ui::kAppTitle);
  }
  EXPECT_EQ(t.fakes.help.topics, (std::vector<int>{13, 13}));
}

// Closing the inner batch shows nothing, because the outer one is still open. Four warnings are
// raised but two shown, in the order they were first raised. Repeats are dropped within one run
// only, so the second run shows kSecond again.
TEST(WarningBatch, ARunShowsEachDistinctWarningOnceWhenItsOutermostBatchCloses) {
  test::TestModel t;
  {
    WarningBatch rebuild(t.context());
    raise_warning(t.context(), kFirst);
    {
      WarningBatch bar(t.context());  // a step of the run that opens its own batch
      raise_warning(t.context(), kSecond);
      raise_warning(t.context(), kFirst);
    }
    EXPECT_TRUE(t.dialogs.messages().empty()) << "nothing is shown before the run ends";
    raise_warning(t.context(), kSecond);
  }
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{kFirst.text, kSecond.text}));
  EXPECT_TRUE(t.warnings.held.empty());

  // The next run starts afresh.
  t.dialogs.forget();
  {
    WarningBatch import(t.context());
    raise_warning(t.context(), kSecond);
  }
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{kSecond.text}));
}

// A silenced warning is discarded, not postponed: kSecond, raised while painting inside an open
// batch, is still missing when that batch closes.
TEST(WarningBatch, NothingIsShownWhilePainting) {
  test::TestModel t;
  {
    WarningSilence painting(t.context());
    raise_warning(t.context(), kFirst);
  }
  {
    WarningBatch rebuild(t.context());
    {
      WarningSilence painting(t.context());
      raise_warning(t.context(), kSecond);
    }
    raise_warning(t.context(), kFirst);
  }
  EXPECT_EQ(t.dialogs.messages(), (std::vector<std::string>{kFirst.text}));
  raise_warning(t.context(), kSecond);  // painting over: shown again
  EXPECT_EQ(t.dialogs.messages().size(), 2u);
}

}  // namespace
}  // namespace vellora
