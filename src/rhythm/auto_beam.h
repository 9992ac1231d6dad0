#pragma once
// Automatic beaming: which short notes of one beat of one part share a beam. Members of a beamed
// group get the beamed form of their head glyph and the Beamed flag; the beam drawing finds its
// groups by those glyphs.

#include <cstdint>

#include "rhythm/rhythm_context.h"

namespace vellora {

// Beams beat pending.Beat of part `part` in bar Current_Bar of stave Current_Stave on
// Current_Page. A group is a run of the part's notes (notes, chord notes, added notes) shorter
// than a crotchet in that beat, in slot order, that stands at two time positions or more. A rest,
// a grace note, a clef change, a bar line or a note that is not a member ends a run; other events
// (texts, marks, tuplet marks, ties, events of other parts) neither join nor end it. A member takes
// the beamed glyph: "i" becomes "j", "k" becomes "l", "j" and "l" stay, other characters below 'a'
// become "'" and the rest "y". Notes of the beat left out of every group lose the Beamed flag and,
// when they show a beamed glyph, get their own heads back (a chord's heads for a chord), their
// stems pointing as the beamed glyph did, each under the clef in force at its time; a lone note of
// a length without characters of its own, whose glyph tells no stem, goes back where its entry
// placed it. So do the part's overflow notes of the beat, which join no group, each on its own. A
// beat past the bar's last (notes a shorter time left there) has no group. The bar must be in time
// order with its chords ordered. The cursor registers are only read. Draws nothing.
void Notation_Auto_Beam(const RhythmContext& ctx, int16_t part);

// Notation_Auto_Beam of part `part` for every beat of the current bar, the last beat of a time whose beats do
// not fill the bar (7/8) included, and every later beat that holds a note of the part. The cursor
// registers are not read or written.
void auto_beam_bar(const RhythmContext& ctx, int16_t part);

// auto_beam_bar of every part (0, 1 and 2) of the current bar, as a load of the score may group
// any of them: for an edit that moves, adds or removes notes of other parts than the palette's.
void auto_beam_bar_every_part(const RhythmContext& ctx);

}  // namespace vellora
