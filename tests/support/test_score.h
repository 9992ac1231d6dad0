#pragma once
// Scores made in a test: an empty score of a given size, and events added to its bars.

#include "score/score_event.h"
#include "score/score_tables.h"

namespace vellora::test {

// Dimensions an empty score of the given size with treble clef, C major and 4/4 in bar 1 of every
// stave of page 0, and bar records carrying that key, time and a tempo of 120.
void make_empty_score(ScoreTables& score, int staves, int max_bars_per_page, int last_page = 0);

// Gives the record of bar `bar` the key `key` and the time word `time`.
void set_bar_record(ScoreTables& score, int bar, int key, int32_t time = time_sig_word(4, 4));

// Appends an event to a bar (count + 1) with a fresh id and its locator entry.
ScoreEvent& add_event(ScoreTables& score, int page, int stave, int bar, ScoreEvent event);

}  // namespace vellora::test
