#pragma once
// A score as large as a score file can load: one stave of 20 bars a page on 3,026 pages, where
// every bar may hold 32 events and no more. Bar 2 of page 0 holds its 32 (crotchet rests of no
// part at every sixteenth of its beats): one event more in any bar that is full makes the score
// too large to load again. About 200 MB, as the largest score the program saves is.

#include "score/score_tables.h"

namespace vellora::test {

inline constexpr int kLimitScorePages = 3026;
inline constexpr int kLimitScoreFullBar = 2;

void make_score_at_file_limit(ScoreTables& score);

}  // namespace vellora::test
