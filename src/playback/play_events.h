#pragma once
// The events playback plays, gathered from the score before the first note: for each page from
// the start page and each bar from 1, the events of the played staves in playing order. Each is a
// copy of its score event with its stave's MIDI channel in StaffY, the played MIDI number in Value
// and tied notes lengthened; a dynamic is a velocity event (Kind 20, the velocity in Value).

#include <algorithm>
#include <vector>

#include "score/score_event.h"

namespace vellora {

struct PlayEvents {
  int first_page = 0;
  int last_page = -1;
  int bars_per_page = 0;
  // bars[(page - first_page) * (bars_per_page + 1) + bar]
  std::vector<std::vector<ScoreEvent>> bars;

  void reset(int first, int last, int bars_a_page) {
    first_page = first;
    last_page = last;
    bars_per_page = bars_a_page;
    bars.assign(static_cast<size_t>(std::max(0, last - first + 1)) * static_cast<size_t>(bars_a_page + 1),
                {});
  }
  bool holds(int page, int bar) const {
    return page >= first_page && page <= last_page && bar >= 0 && bar <= bars_per_page;
  }
  std::vector<ScoreEvent>& bar(int page, int bar_number) {
    return bars.at(static_cast<size_t>((page - first_page) * (bars_per_page + 1) + bar_number));
  }
  const std::vector<ScoreEvent>& bar(int page, int bar_number) const {
    return bars.at(static_cast<size_t>((page - first_page) * (bars_per_page + 1) + bar_number));
  }
};

}  // namespace vellora
