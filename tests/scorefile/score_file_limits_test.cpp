// The check the imports make of the score they filled agrees with the score file reader: what it
// refuses the reader refuses, and what it takes is saved and loaded back.

#include "scorefile/score_file_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "scorefile/score_file.h"
#include "support/test_score.h"

namespace vellora {
namespace {

TEST(ScoreFileLimits, WhatTheCheckTakesLoadsBackAndWhatItRefusesTheReaderRefuses) {
  struct Case {
    const char* what;
    int16_t beat;
    int32_t ticks;
    bool refused;
  };
  const Case cases[] = {
      {"a note on beat 1", 1, 0, false},     {"a note at the end of its beat", 1, 64, false},
      {"a note on beat 0", 0, 0, false},     {"a note before its bar", -7, 0, true},
      {"a tick past the beat", 1, 65, true}, {"a negative tick", 1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreTables score;
    test::make_empty_score(score, 1, 20);
    score.count(0, 0, 2) = 1;
    ScoreEvent& e = score.event(0, 0, 2, 1);
    e.Kind = EventKind::Note;
    e.Value = 60;
    e.Duration = 1;
    e.Beat = c.beat;
    e.Ticks = c.ticks;
    EXPECT_EQ(score_file_refusal(score).has_value(), c.refused);
    bool loaded = true;
    try {
      const ScoreFileContents back = read_score_file(write_score_file(score, ScoreFileSettings{}));
      EXPECT_EQ(back.score.event(0, 0, 2, 1).Beat, c.beat);
      EXPECT_EQ(back.score.event(0, 0, 2, 1).Ticks, c.ticks);
    } catch (const ScoreFileError&) {
      loaded = false;
    }
    EXPECT_EQ(loaded, !c.refused);
  }
}

}  // namespace
}  // namespace vellora
