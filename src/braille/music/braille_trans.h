#pragma once
// The translation of one event of a bar into braille music.

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

// Turns the event at (page, stave, bar, slot) into its braille cells, left in Braille_Event. The
// caller has loaded the event into the registers (pending.Kind, drawn.Value, drawn.Accidental,
// drawn.PartnerId, drawn.Flags, drawn.Beat, drawn.Ticks, drawn.GlyphChar, Note_Name, Note_Letter,
// Note_Octave) and the translation state (Event_Duration, Event_Entry_X), and set Work_Part. The octave,
// chord, group, tuplet, fingering, dot-3 and span state carries over to the next event. Event_Duration may be
// changed (a member of a braille group takes the value of an eighth). A failing step is skipped; a pending
// failure is reported at the end in the standard error box.
void Braille_Trans(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar, int16_t slot);

// Decides whether a braille group of short notes starts at the note in hand (slot) and sets
// Group_Notes_Left to the number of notes that follow it in the group, 0 for none.
void Braille_Check_Grouping(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar,
                            int16_t slot);

}  // namespace vellora
