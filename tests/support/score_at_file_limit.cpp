#include "support/score_at_file_limit.h"

#include "support/test_app.h"

namespace vellora::test {

void make_score_at_file_limit(Application& app) {
  make_empty_score(app, 1, 20, kLimitScorePages - 1);
  for (int i = 0; i < kNewScoreEventsPerBar; ++i)
    add_event(app, 0, 0, kLimitScoreFullBar,
              ScoreEvent{.Kind = EventKind::Rest,
                         .Beat = static_cast<int16_t>(1 + i / 8),
                         .Ticks = (i % 8) * 8,
                         .Value = RestValue,
                         .Duration = 10});
}

}  // namespace vellora::test
