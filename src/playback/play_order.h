#pragma once
// Midi_MPReorder: one bar's gathered events, appended stave after stave, merged into playing
// order by time.

#include <vector>

#include "score/score_event.h"

namespace vellora {

// Beat × 64 + Ticks − part / 5: at one time the lower part plays before the upper part, which
// plays before events without a part.
double play_sort_key(const ScoreEvent& event);

// Orders the events by their key, events of equal key in the order they were gathered. An event
// at beat 0 tick 0 or earlier comes first, in gathered order, so that every event plays once.
void Midi_MPReorder(std::vector<ScoreEvent>& events);

}  // namespace vellora
