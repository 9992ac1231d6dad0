#pragma once
// The translation of every bar of the score into braille music, and the records it keeps of what
// each bar was made from and into: a translation after an edit takes again the bars the edit did
// not reach, and the braille layout takes again a bar it translates afresh for the start of a line.

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

// Translates every bar of the score, stave by stave, each bar carrying its octave and span state to
// the next bar of its stave, and keeps in Translated_Bars what each bar was made from and into.
// Every stave's first bar starts with no octave, chord, group, finger or span owed, whatever the
// translation before or the stave before left.
void Translate_Score_Bars(const BrailleMusicContext& ctx);

// Translates bar (page, stave, bar) again for the start of a braille line, so that its first note
// carries an octave mark. The bar before is translated again first, from no open ties or slurs, so
// that the translation carries what that bar opens into this one; where the translation of the
// score started that bar from the very state in hand, what it made is taken again instead. The
// first bar translated starts from the state the translation of the score began it with (see
// Resume_Bar_Start).
void Retranslate_Line_Start(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar);

// Puts in hand the state the translation of the score began bar (page, stave, bar) with, where its
// records stand for the score: what the bars before it in its stave left (fingers still owed to its
// notes, the time in force), not what the bar translated last, of another stave or another bar,
// left. The octave and span requests, the slot range and the mark of a translation again stay as
// the caller set them. Where the records are gone, the state in hand stays.
void Resume_Bar_Start(const BrailleMusicContext& ctx, int16_t page, int16_t stave, int16_t bar);

// Ends the use of the bars' records once the layout no longer starts lines: with Immediate
// Translation on they stay for the next translation, which takes again the bars an edit did not
// reach, and no longer stand for the score; otherwise they go with their memory (about a copy of
// the score's events), before the document is written and paginated.
void Finish_Translated_Bars(const BrailleMusicContext& ctx);

}  // namespace vellora
