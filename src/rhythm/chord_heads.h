#pragma once
// The heads of a chord's notes. A chord is drawn as its notes' glyphs at one x, their stems
// overlapping into one: the note at the end of the stem carries the full glyph of its duration
// (stem and flags), the others a head on a plain stem or a semibreve, and of two notes a staff
// step apart (a second) one takes a head displaced to the other side of the stem.

#include <cstdint>
#include <vector>

#include "rhythm/rhythm_context.h"
#include "score/time_in_bar.h"

namespace vellora {

namespace ChordStem {
inline constexpr int16_t None = 0;
inline constexpr int16_t Up = 1;
inline constexpr int16_t Down = 2;
}  // namespace ChordStem

// The stem direction a base note's glyph shows: up for a character below 'a' (capitals and
// signs), down above it, except the heads set right of a stem going up ("i", "e", "j"), which show
// it going up; at 'a' and the semibreve head "z" `stem` stays as it was.
int16_t chord_stem_of_glyph(int32_t glyph, int16_t stem);

// Writes GlyphChar and GlyphY of the notes in `slots` of the current bar (Current_Page,
// Current_Stave, Current_Bar), given from the highest pitch to the lowest, for a chord at the time
// `at` of the bar whose stem goes `stem` (nothing for ChordStem::None). Each note's full glyph is
// worked out from its pitch, the clef in force at `at`, its duration, part and grace flag, with its
// stem pointing the chord's way. StaffY is not changed. pending.Flags is given back as it was and the
// palette's tool registers are not touched; the pitch registers and the pending glyph keep the last note's
// results. Failures pass to the caller.
void set_chord_heads(const RhythmContext& ctx, const std::vector<int16_t>& slots, TimeInBar at, int16_t stem);

// Writes GlyphChar and GlyphY of the note in `slot` of the current bar as its entry placed it, as
// a rebuild of the score places it again: its stem by its height under the clef in force at `at`, reversed
// for a note of no part entered with the right button, or fixed by its part. Registers as
// set_chord_heads leaves them.
void set_head_as_entered(const RhythmContext& ctx, int16_t slot, TimeInBar at);

}  // namespace vellora
