// Whatever an input did to the score, putting it back leaves it equal to the score of the start,
// text tables and all.

#include "support/fuzz/score_put_back.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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
      {"the undo text table emptied", [](ScoreTables& s) { s.Undo_Text_Strings = TextTable(); }},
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

// The same score put back again and again, so that from the second time on the put-back looks
// only at the texts written since it last caught up: a text written by any path of the program is
// put back, also after another put-back (of another start) caught up with the score between two.
TEST(ScorePutBack, PutsBackTheTextsWrittenSinceItCaughtUpByEveryPathThatWritesThem) {
  struct Case {
    const char* path;
    std::function<void(ScoreTables&)> change;
  };
  const std::vector<Case> cases = {
      {"a text written in place", [](ScoreTables& s) { s.Text_Strings(500) = "rit."; }},
      {"a text added to", [](ScoreTables& s) { s.Text_Strings(0) += " II"; }},
      {"a text stored in the first empty entry", [](ScoreTables& s) { store_text_string(s, "pp"); }},
      {"an undo text written in place", [](ScoreTables& s) { s.Undo_Text_Strings(7).clear(); }},
      {"the undo copy taken",
       [](ScoreTables& s) {
         s.Text_Strings(3) = "cresc.";
         take_undo_snapshot(s, 0);
       }},
      {"the texts read in order, as a file is", [](ScoreTables& s) { s.Text_Strings.span()[9] = "read"; }},
      {"the undo texts put back by Undo", [](ScoreTables& s) { s.Text_Strings = s.Undo_Text_Strings; }},
      {"the texts moved in",
       [](ScoreTables& s) {
         TextTable texts = s.Text_Strings;
         texts(4) = "moved";
         s.Text_Strings = std::move(texts);
       }},
      {"the texts cleared", [](ScoreTables& s) { s.Text_Strings.clear(); }},
      {"the texts re-created", [](ScoreTables& s) { s.Undo_Text_Strings.redim({kTextStringCount - 1}); }},
      {"the score copied over",
       [](ScoreTables& s) {
         ScoreTables other = s;
         other.Text_Strings(6) = "copied";
         s = other;
       }},
  };
  const ScoreTables start = start_score();
  const ScorePutBack put_back(start);
  ScoreTables other_start = start_score();
  other_start.Text_Strings(500) = "a tempo";
  other_start.Undo_Text_Strings(8) = "undo";
  // Made as every put-back of one score is, sharing the record of catch-ups.
  const ScorePutBack put_back_other(other_start, &put_back);
  ScoreTables score = start;
  put_back.put_back(score);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    c.change(score);
    put_back.put_back(score);
    EXPECT_EQ(test::score_difference(start, score), std::nullopt);
    // Another put-back catches up with the score in between: what it wrote is not among the
    // texts written since the first last caught up, and is put back all the same.
    c.change(score);
    put_back_other.put_back(score);
    EXPECT_EQ(test::score_difference(other_start, score), std::nullopt);
    put_back.put_back(score);
    EXPECT_EQ(test::score_difference(start, score), std::nullopt);
  }
}

// Two put-backs to starts with the same texts share their catch-ups and take turns, as an input's
// reopening and its reset do: each puts back the texts the input wrote after the other's turn.
TEST(ScorePutBack, PutBacksToTheSameTextsTakingTurnsPutBackEveryTextWritten) {
  const ScoreTables start = start_score();
  ScoreTables reopened = start_score();
  reopened.Lyric_Text(0, 2) = "lo";
  const ScorePutBack put_back(start);
  const ScorePutBack put_back_reopened(reopened, &put_back);
  ScoreTables score = start;
  put_back.put_back(score);
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    score.Text_Strings(100 + turn) = "written";
    store_text_string(score, "stored");
    put_back_reopened.put_back(score);
    EXPECT_EQ(test::score_difference(reopened, score), std::nullopt);
    score.Undo_Text_Strings(200 + turn) = "undo";
    score.Text_Strings(7) = "dolce";
    put_back.put_back(score);
    EXPECT_EQ(test::score_difference(start, score), std::nullopt);
  }
  // A start with other texts shares nothing: the texts it puts back are found again all the same.
  ScoreTables other_texts = start_score();
  other_texts.Text_Strings(300) = "other";
  const ScorePutBack put_back_other(other_texts, &put_back);
  put_back_other.put_back(score);
  EXPECT_EQ(test::score_difference(other_texts, score), std::nullopt);
  put_back.put_back(score);
  EXPECT_EQ(test::score_difference(start, score), std::nullopt);
}

}  // namespace
}  // namespace vellora::fuzz
