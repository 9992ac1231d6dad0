// Whatever an input did to the score, putting it back leaves it equal to the score of the start,
// text tables and all.

#include "support/fuzz/score_put_back.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/score_consistency.h"
#include "support/test_score.h"

namespace vellora::fuzz {
namespace {

ScoreTables start_score() {
  ScoreTables score;
  test::make_empty_score(score, 2, 8, 1);
  score.Text_Strings(0) = "Title";
  score.Text_Strings(7) = "dolce";
  score.Lyric_Text(1, 3) = "la";
  take_undo_snapshot(score, 0);
  score.Text_Strings(7) = "";
  score.Text_Strings(1000) = "fine";
  return score;
}

TEST(ScorePutBack, LeavesTheScoreOfTheStartWhateverChanged) {
  struct Case {
    const char* what;
    std::function<void(ScoreTables&)> change;
  };
  const std::vector<Case> cases = {
      {"nothing", [](ScoreTables&) {}},
      {"a text written", [](ScoreTables& s) { s.Text_Strings(500) = "rit."; }},
      {"a text emptied", [](ScoreTables& s) { s.Text_Strings(0).clear(); }},
      {"a text lengthened", [](ScoreTables& s) { s.Text_Strings(1000) += " al coda"; }},
      {"an undo text written", [](ScoreTables& s) { s.Undo_Text_Strings(3) = "undo"; }},
      {"an undo text emptied", [](ScoreTables& s) { s.Undo_Text_Strings(7).clear(); }},
      {"the undo copy taken again", [](ScoreTables& s) { take_undo_snapshot(s, 1); }},
      {"the text table made smaller", [](ScoreTables& s) { s.Text_Strings.redim({10}); }},
      {"the undo text table emptied", [](ScoreTables& s) { s.Undo_Text_Strings = Table<std::string, 1>(); }},
      {"the texts of a niff import cleared", [](ScoreTables& s) { s.Text_Strings.clear(); }},
      {"a lyric and a copied block",
       [](ScoreTables& s) {
         s.Lyric_Text(0, 1) = "ah";
         s.Copy_Buffer.push_back(s.event(0, 0, 1, 1));
       }},
      {"another score in its place",
       [](ScoreTables& s) {
         s = ScoreTables();
         test::make_empty_score(s, 1, 4, 0);
         s.Text_Strings(2) = "other";
       }},
  };
  const ScoreTables start = start_score();
  const ScorePutBack put_back(start);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreTables score = start;
    c.change(score);
    put_back.put_back(score);
    EXPECT_EQ(test::score_difference(start, score), std::nullopt);
    // Put back a second time, after another change: nothing of the first is left either.
    score.Text_Strings(1) = "again";
    put_back.put_back(score);
    EXPECT_EQ(test::score_difference(start, score), std::nullopt);
  }
}

}  // namespace
}  // namespace vellora::fuzz
