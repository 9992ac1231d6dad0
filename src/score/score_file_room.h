#pragma once
// The room a score file gives a score: how many event cells its reader will make and how many
// events it can number. Kept with the score model, so that the imports and every edit that
// enlarges the score can ask before they do, and nothing is ever saved that cannot be loaded.

#include <cstdint>

#include "score/score_tables.h"

namespace vellora {

// Largest event id a file may hold: the event locator has one entry per id up to the largest.
inline constexpr int32_t kMaxScoreFileEventId = (1 << 22) - 1;
// Largest score table a file may ask for, in events (about 200 MB).
inline constexpr long long kMaxScoreFileCells = 1LL << 22;

// The size, in events, of the score table the reader would make for a score of these dimensions
// with this many slots in its fullest bar.
long long score_file_cells(int last_page, int staves, int bars_per_page, long long slots);

// The events of the score's fullest bar, and at least a new score's slots: the slots the reader
// gives every bar.
int fullest_bar_slots(const ScoreTables& score);

// Whether the score would still load once one of its bars holds `bar_count` events and
// `new_events` more events have been numbered: the test every edit that adds events makes first.
bool score_file_takes_events(const ScoreTables& score, int bar_count, int new_events);

}  // namespace vellora
