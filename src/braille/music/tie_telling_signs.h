#pragma once
// A chord that holds one line or space twice, both notes tied into it from notes of two pitches
// (G and G sharp held over a bar line, one ending sooner): each tie gives its note its pitch, so
// nothing tells a reader which of the two goes on. The one whose tie goes on writes the sign of
// its pitch where its tie lands. A sign so written holds for the rest of the bar as any sign does,
// so a later note of that line in the part that the sign would misname writes its own sign too.

#include <string>

#include "braille/music/braille_music_state.h"
#include "braille/music/event_branches.h"

namespace vellora {

struct BrailleMusicContext;

namespace music {

// The accidental cells the note at `at` writes for the reason above, though the score gives it no
// written sign; empty for any other event. The bar is read once, at its first question, into
// ctx.braille_music.Tie_Telling_Signs.
std::string tie_telling_sign(const BrailleMusicContext& ctx, const EventPlace& at);

}  // namespace music
}  // namespace vellora
