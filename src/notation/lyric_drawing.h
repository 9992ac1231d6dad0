#pragma once
// The lyric words of the bar in hand, one under each note, rest (a phrase end or an empty word
// only), tie or slur end that takes a word, the last drawing of a bar.

namespace vellora {

struct NotationContext;
class FailureScope;

// The top of the line the words are written on in a stave picture, below the stave.
inline constexpr double kLyricWordsTop = 1220;

// A failing step is skipped and left pending in the bar drawing's `scope`.
void Notation_Draw_Lyrics(const NotationContext& ctx, FailureScope& scope);

}  // namespace vellora
