/*
 * Makes an empty score of the largest size, then fills one bar of its first page with rests.
 */
#include "support/score_at_file_limit.h"

#include "support/test_score.h"

namespace vellora::test {

void make_score_at_file_limit(ScoreTables& score) {
  make_empty_score(score, 1, 20, kLimitScorePages - 1);
  // Eight rests a beat, 8 ticks apart: i = 13 falls on beat 2 at tick 40.
  for (int i = 0; i < kNewScoreEventsPerBar; ++i)
    add_event(score, 0, 0, kLimitScoreFullBar,
              ScoreEvent{.Kind = EventKind::Rest,
                         .Beat = static_cast<int16_t>(1 + i / 8),
                         .Ticks = (i % 8) * 8,
                         .Value = RestValue,
                         .Duration = 10});
}

}  // namespace vellora::test
