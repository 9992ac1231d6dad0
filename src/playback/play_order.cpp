/*
 * Sorts one bar's events on a single numeric key that folds beat, tick and part together.
 */
#include "playback/play_order.h"

#include <algorithm>

namespace vellora {

double play_sort_key(const ScoreEvent& event) {
  // Part 1 at beat 2, tick 32 gives 159.8 and part 2 gives 159.6.
  return static_cast<double>(event.Beat) * 64.0 + static_cast<double>(event.Ticks) - event.part() / 5.0;
}

void Midi_MPReorder(std::vector<ScoreEvent>& events) {
  std::stable_sort(events.begin(), events.end(), [](const ScoreEvent& a, const ScoreEvent& b) {
    const double ka = play_sort_key(a);
    const double kb = play_sort_key(b);
    const bool a_early = ka <= 0;
    const bool b_early = kb <= 0;
    if (a_early || b_early) return a_early && !b_early;
    return ka < kb;
  });
}

}  // namespace vellora
