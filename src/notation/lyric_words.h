#pragma once
// How the lyric of a bar is cut into words and matched to its events, alike on the screen and on
// paper: each word keeps the blank that ends it (two blanks in a row make a word of one blank),
// and a word taken by a tie or slur start sends the next word past the span's end.

#include <optional>
#include <string>

namespace vellora {

struct ScoreTables;

// Takes the first word off `lyric`: up to and with its first blank, or the whole text.
std::string cut_lyric_word(std::string& lyric);

// Where the search for the next word goes on after a word taken by the event at `start_slot` of
// (page, stave, bar): two slots past the span's end when the end lies in this bar, the slot after
// the start when it lies in another bar, slot 2 when the partner is missing. None when the event
// is no tie or slur start naming a partner. `last_slot` bounds the bar's slots.
std::optional<int> slot_after_span_start(ScoreTables& score, int page, int stave, int bar, int start_slot,
                                         int last_slot);

}  // namespace vellora
