#pragma once
// Before a translation every tie and slur of the score is told how braille writes it.

#include <cstdint>

namespace vellora {

struct BrailleMusicContext;

// The span kinds the preparation writes into the GlyphChar of span events; kStacked is added to the
// kind of a span whose sign is framed.
namespace span_kind {
inline constexpr int32_t kBracketSlur = 1;
inline constexpr int32_t kDoubledSlur = 2;
inline constexpr int32_t kShortSlur = 3;
inline constexpr int32_t kTie = 4;
inline constexpr int32_t kChordTie = 5;
inline constexpr int32_t kBracketJoin = 6;
inline constexpr int32_t kStacked = 8;
}  // namespace span_kind

// Pairs every tie and slur (start event 25, end event 26) of the score, stave by stave and part by
// part, decides tie or slur, spreads overlapping and adjoining slurs over three levels and writes
// each span's kind into the GlyphChar of both its events. A doubled slur that ends on the first beat
// of a bar gets a temporary continuation event (kind 27) at the end of the bar before, carrying its
// closing sign. Clears SpanOpen.
//
// A span whose end cannot be found in the same stave and part after its start, or an end whose
// start is not there, is damaged: its events are given no kind (they write nothing) and the other
// spans are placed as if it were not there.
void Braille_Prepare_Slurs(const BrailleMusicContext& ctx);

// Deletes every temporary continuation event (kind 27) from the score. The current position is
// not changed.
void Braille_Remove_Temp_Events(const BrailleMusicContext& ctx);

}  // namespace vellora
