#pragma once
// Ties that name their note. The tie tool records in a span event's Value the id of the note at its
// point, so a tie on one note of a chord belongs to that note alone: braille writes its tie sign
// right after that note or interval, and the chord tie only when every note of the chord is tied.

#include "braille/music/braille_music_state.h"
#include "score/score_tables.h"

namespace vellora::music {

// The note a tie or slur event names, when that note is a note (not a rest) of the event's own
// bar and part; nullptr otherwise (a span made where no note stood, or from a file that
// named none), and the span is then written as the note after it finds it.
const ScoreEvent* span_note(const ScoreTables& score, const EventLocation& span_at);

// Whether a tie starting in the bar of `note_at` names the note there (a start event whose span
// kind is a tie, of the note's part). `starts` keeps the ties of the bar asked last: the bar is
// read once, at its first question.
bool note_tie_starts(const ScoreTables& score, const EventLocation& note_at, BarTieStarts& starts);

// The slots of the chord the note in `note_at` belongs to: its chord notes and the note that ends
// them (a single note is a chord of one).
struct ChordSlots {
  int first = 0;
  int last = 0;
};
ChordSlots chord_slots(const ScoreTables& score, const EventLocation& note_at);

}  // namespace vellora::music
