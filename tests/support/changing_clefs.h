#pragma once
// A first page of two staves whose clef changes along them, for drawing a whole page: stave 0
// changes to bass then alto in bar 3 and to tenor at the start of bar 7, with a beamed pair of
// quavers in bar 10; stave 1 opens without a clef (its header says alto) and changes to bass in
// bar 6, with a beamed pair in bar 8; from bar 4 on the key is two sharps. The page must have at
// least ten bars a stave.

#include "score/score_tables.h"
#include "support/test_score.h"

namespace vellora::test {

inline void put_changing_clefs(ScoreTables& score) {
  auto clef_change = [&](int stave, int bar, int beat, int16_t clef, int16_t highlight = 0) {
    add_event(score, 0, stave, bar,
              ScoreEvent{.Kind = static_cast<int16_t>(EventKind::ClefChange | highlight),
                         .Beat = static_cast<int16_t>(beat),
                         .Value = clef});
  };
  auto beamed_pair = [&](int stave, int bar, int16_t beat = 1) {
    for (int tick : {0, 32})
      add_event(score, 0, stave, bar,
                ScoreEvent{.Kind = EventKind::Note,
                           .Beat = beat,
                           .Ticks = tick,
                           .Value = 64,
                           .Duration = DurationCode::Quav,
                           .Flags = EventFlags::Beamed,
                           .GlyphChar = '\''});
  };
  clef_change(0, 3, 2, ClefCode::Bass);
  clef_change(0, 3, 3, ClefCode::Alto, KindHighlight);
  // Beamed notes after a change in the same bar: the clef at their own place, not the bar's start.
  beamed_pair(0, 3, 2);
  clef_change(0, 7, 1, ClefCode::Tenor);
  beamed_pair(0, 10);
  score.event(0, 1, 1, 1).Kind = EventKind::Empty;
  score.stave_header(0, 1).Kind = ClefCode::Alto;
  clef_change(1, 6, 2, ClefCode::Bass);
  beamed_pair(1, 8);
  for (long long bar = 4; bar <= score.Bar_Table.upper(); ++bar) score.Bar_Table(bar).Key = 2;
}

}  // namespace vellora::test
