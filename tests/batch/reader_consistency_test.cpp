// Every fixture the readers take, opened through the program's commands, leaves a score whose
// tables agree with each other and that the score file takes back: the standard the fuzz targets
// hold every input to.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/application.h"
#include "batch/batch_session.h"
#include "scorefile/score_file_limits.h"
#include "support/score_consistency.h"
#include "support/test_app.h"

namespace vellora::batch {
namespace {

TEST(ReaderConsistency, EveryFixtureTakenLeavesAConsistentScoreThatLoadsBackTheSame) {
  const char* fixtures[] = {
      "midi/minuet.mid",
      "midi/chorale.mid",
      "midi/triplets.mid",
      "niff/melody.nif",
      "niff/piano.nif",
      "niff/changes.nif",
      "niff/bar_lines.nif",
      "niff/marks.nif",
      // Its clef on page 1 carries an event id: the page the import appends copies the clef, and
      // the copy once carried the same id.
      "faults/niff-second-page-copies-an-event-id.nif",
      "scorefile/spans.vel",
      "scorefile/spans.txt",
      "braille_music/two_staves.txt",
      "braille_layout/section_piece.txt",
  };
  for (const char* fixture : fixtures) {
    SCOPED_TRACE(fixture);
    BatchSession session;
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(session.run({"open", std::string(VELLORA_TEST_DATA_DIR) + "/" + fixture}, out, errors))
        << errors.str();
    const ScoreTables& score = session.app().app.score;
    EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
    EXPECT_EQ(score_file_refusal(score), std::nullopt);

    const ScoreTables taken = score;
    const std::string saved = (session.app().folder / "saved.vel").string();
    const std::string again = (session.app().folder / "again.vel").string();
    ASSERT_TRUE(session.run({"save", saved, "open", saved, "save", again}, out, errors)) << errors.str();
    EXPECT_EQ(test::score_inconsistency(score), std::nullopt);
    EXPECT_TRUE(score.Score == taken.Score);
    EXPECT_EQ(test::file_bytes(again), test::file_bytes(saved));
  }
}

// The check itself: each kind of disagreement between the tables is named.
TEST(ReaderConsistency, TheCheckNamesEachDisagreement) {
  struct Case {
    const char* fault;
    void (*damage)(ScoreTables&);
  };
  const Case cases[] = {
      {"stave count", [](ScoreTables& s) { s.Staves_Per_System = 17; }},
      {"event table is too small", [](ScoreTables& s) { s.Last_Page = 1; }},
      {"bar table ends", [](ScoreTables& s) { s.Bar_Table.redim({3}); }},
      {"count", [](ScoreTables& s) { s.count(0, 1, 2) = static_cast<int16_t>(s.Score.upper(3) + 1); }},
      {"count", [](ScoreTables& s) { s.count(0, 0, 1) = -1; }},
      {"beyond the last issued", [](ScoreTables& s) { s.event(0, 0, 1, 4).EventId = s.Last_Event_Id + 1; }},
      {"locator sends", [](ScoreTables& s) { s.Event_Locator(s.event(0, 0, 1, 4).EventId).Slot = 9; }},
      {"event locator does not reach", [](ScoreTables& s) { s.Event_Locator.redim({0}); }},
  };
  test::TestApp t;
  test::make_empty_score(t.app, 2, 8);
  test::add_event(t.app, 0, 0, 1, ScoreEvent{.Kind = EventKind::Note, .Value = 60, .Duration = 10});
  ASSERT_EQ(test::score_inconsistency(t.app.score), std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    ScoreTables damaged = t.app.score;
    c.damage(damaged);
    const std::optional<std::string> found = test::score_inconsistency(damaged);
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->find(c.fault), std::string::npos) << *found;
    EXPECT_NE(test::score_difference(t.app.score, damaged), std::nullopt);
  }
  EXPECT_EQ(test::score_difference(t.app.score, t.app.score), std::nullopt);
}

}  // namespace
}  // namespace vellora::batch
