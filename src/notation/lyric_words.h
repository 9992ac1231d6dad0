#pragma once
// How the lyric of a bar is cut into words and matched to its events, alike on the screen and on
// paper: each word keeps the blank that ends it (two blanks in a row make a word of one blank),
// and a word taken by a tie or slur start sends the next word past the span's end.

#include <optional>
#include <string>

#include "base/failure_scope.h"

namespace vellora {

struct ScoreTables;

// Whether an event of this kind (highlight bit off) takes a word: notes, rests, added notes, tie
// and slur ends and the kinds never made; signs, chord notes beyond the first, texts and marks do
// not.
bool takes_lyric_word(int kind);

// Takes the first word off `lyric`: up to and with its first blank, or the whole text.
std::string cut_lyric_word(std::string& lyric);

// Where the search for the next word goes on after a word taken by the event at `start_slot` of
// (page, stave, bar): two slots past the span's end when the end lies in this bar, the slot after
// the start when it lies in another bar, slot 2 when the partner is missing. None when the event
// is no tie or slur start naming a partner. `last_slot` bounds the bar's slots.
std::optional<int> slot_after_span_start(ScoreTables& score, int page, int stave, int bar, int start_slot,
                                         int last_slot);

// Hands the words of `lyric` out one by one, each a step of `scope`: `find` gives the slot of the
// event that takes the word (and may rewrite it), 0 when the words end; `put` writes the word at
// that event; `pass` moves the search past a span the event started. A failing search ends the
// words.
template <typename Find, typename Put, typename Pass>
void hand_out_lyric_words(std::string lyric, FailureScope& scope, Find&& find, Put&& put, Pass&& pass) {
  while (!lyric.empty()) {
    std::string word = cut_lyric_word(lyric);
    int slot = 0;
    if (!scope.step([&] { slot = find(word); }) || slot == 0) return;
    scope.step([&] { put(slot, word); });
    scope.step([&] { pass(slot); });
  }
}

}  // namespace vellora
