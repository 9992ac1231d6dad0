#pragma once
// The translation of one event of a bar into braille music.

#include <cstdint>

#include "score/score_event.h"

namespace vellora {

struct BrailleMusicContext;

// Turns `event`, the event at (page, stave, bar, slot) in hand (its kind without the highlight), into
// its braille cells, left in Braille_Event. The caller has named its pitch (Note_Name, Note_Letter,
// Note_Octave), loaded the translation state (Event_Duration, Event_Entry_X) and set Work_Part. The
// octave, chord, group, tuplet, fingering, dot-3 and span state carries over to the next event.
// Event_Duration may be changed (a member of a braille group takes the value of an eighth). A failing
// step is skipped; a pending failure is reported at the end in the standard error box.
void Braille_Trans(const BrailleMusicContext& ctx, const ScoreEvent& event, int16_t page, int16_t stave,
                   int16_t bar, int16_t slot);

// Decides whether a braille group of short notes starts at `note`, the note in hand at slot `slot`
// (its kind without the highlight), and sets Group_Notes_Left to the number of notes that follow it
// in the group, 0 for none.
void Braille_Check_Grouping(const BrailleMusicContext& ctx, const ScoreEvent& note, int16_t page,
                            int16_t stave, int16_t bar, int16_t slot);

}  // namespace vellora
