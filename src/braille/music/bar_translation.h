#pragma once
// The translation of one bar of one stave into braille music.

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

// Turns bar `bar` (from 1) of stave `stave` on page `page` into braille music and stores it in
// Braille_Bars(page, stave, bar): the key and time changes of the bar and a blank, then the parts
// of the stave one after the other, each event translated by Braille_Trans, a full-measure in-accord
// sign before each part after the first part with notes, and one closing blank; the doubling passes
// run over the result. With Show_Repeats a beat or half bar that repeats the one before it, cell for
// cell, is written as the repeat sign "7".
//
// Before the call a caller may set Partial_First / Partial_Last (a slot range; 0 for the whole bar:
// a piece of a bar carries the value signs the whole bar takes at the cells it writes),
// Force_Octave = 1 (an octave mark on the bar's first note) and Retranslating; all three range
// flags are 0 afterwards. The octave, span and group state is left for the next bar of the stave;
// the palette's tool and the pointer are not touched. A failing step is skipped and reported once
// at the end in the standard error box.
void Build_Braille_Bar(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar);

// Build_Braille_Bar, giving back whether the bar holds a rehearsal mark, whose braille reads more
// than the state the bar starts from: such a bar is never taken again from a record.
bool translate_bar(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar);

}  // namespace vellora
