#pragma once
// The lyric words of the bar being printed (Current_Page, Draw_Stave, Draw_Bar, on staff row
// Draw_Line, in the time of Time_Sig_Num / Time_Sig_Den), the last print of a bar: one word under
// each event that takes one, left to right, in "Arial" at the sheet's lyric size, 1250 below the
// row's top. A rest never takes a word and a phrase end "\" prints as it is written. Notes and
// tie or slur ends take words, as do the highlighted forms of every kind; signs, chord notes
// beyond the first, texts and marks are passed over, and an empty slot ends the words. A word on a
// tie or slur start sends the next word past the span's end, as on screen. The font is the music
// face at its size afterwards.

namespace vellora {

struct PrintContext;
class FailureScope;

// A failing step is skipped and left pending in the bar printing's `scope`.
void Notation_Print_Lyrics(const PrintContext& ctx, FailureScope& scope);

}  // namespace vellora
