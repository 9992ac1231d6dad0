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

// Translates every bar of the score, stave by stave, each bar carrying its octave and span state to
// the next bar of its stave, and keeps in Translated_Bars what each bar was made from and into.
// The score's first bar starts with no octave, chord, group, finger or span owed, whatever the
// translation before left.
void Translate_Score_Bars(const BrailleMusicContext& ctx);

// Translates bar (page, stave, bar) again for the start of a braille line, so that its first note
// carries an octave mark. The bar before is translated again first, from no open ties or slurs, so
// that the translation carries what that bar opens into this one; where the translation of the
// score started that bar from the very state in hand, what it made is taken again instead.
void Retranslate_Line_Start(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar);

// Ends the use of the bars' records once the layout no longer starts lines: with Immediate
// Translation on they stay for the next translation, which takes again the bars an edit did not
// reach, and no longer stand for the score; otherwise they go with their memory (about a copy of
// the score's events), before the document is written and paginated.
void Finish_Translated_Bars(const BrailleMusicContext& ctx);

}  // namespace vellora
