/*
 * Tests a planned edit against two limits: the largest event id, and the cells of a table whose
 * every bar is as wide as the fullest.
 */
#include "score/score_file_room.h"

#include <algorithm>

namespace vellora {

// Bounds are inclusive from 0, hence each + 1: last page 0, 1 stave, 4 bars and 9 slots make 1 * 2
// * 5 * 10 = 100.
long long score_file_cells(int last_page, int staves, int bars_per_page, long long slots) {
  return (last_page + 1LL) * (staves + 1LL) * (bars_per_page + 1LL) * (slots + 1LL);
}

int fullest_bar_slots(const ScoreTables& score) {
  int slots = kNewScoreEventsPerBar;
  const int bars = score.Bars_Per_Page();
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= bars; ++bar) slots = std::max<int>(slots, score.count(page, stave, bar));
  return slots;
}

bool score_file_takes_events(const ScoreTables& score, int bar_count, int new_events) {
  if (score.Last_Event_Id + static_cast<long long>(new_events) > kMaxScoreFileEventId) return false;
  const int bars = score.Bars_Per_Page();
  const auto fits = [&](long long slots) {
    return score_file_cells(score.Last_Page, score.Staves_Per_System, bars, slots) <= kMaxScoreFileCells;
  };
  // No bar holds more than the slots the table has: within them, no bar needs to be counted.
  if (fits(std::max<long long>(bar_count, score.Max_Events_Per_Bar))) return true;
  // The table may be wider than its fullest bar, so a failed quick test is settled by counting.
  return fits(std::max(bar_count, fullest_bar_slots(score)));
}

}  // namespace vellora
