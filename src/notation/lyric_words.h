#pragma once
// How the lyric of a bar is cut into words and matched to its events, alike on the screen and on
// paper: each word keeps the blank that ends it (two blanks in a row make a word of one blank),
// and a word taken by a tie or slur start sends the next word past the span's end.

#include <optional>
#include <string>

#include "base/failure_scope.h"

namespace vellora {

struct Registers;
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

// Which events of a bar take the lyric's words: the screen and the paper each have their own.
struct LyricRules {
  // The search ends at the bar's own event count too, not only at the slots every bar has.
  bool bounded_by_count;
  // The kind is read with its highlight bit, and every highlighted event takes a word; otherwise
  // the kind is read without it.
  bool highlighted_take_words;
  // A rest takes a phrase end or an empty word, and a lone phrase end gets its blank first;
  // otherwise rests take no word.
  bool rests_take_phrase_ends;
};

// Matches the words of a bar's lyric to the bar's events one after the other, from slot 1: one
// word for each time (the other notes of a chord pass), each after the one before.
class LyricMatch {
 public:
  // `matched`, when given, is left holding the events looked at: drawn.Kind of each, drawn.Value,
  // drawn.Beat and drawn.Ticks of each that may take the word, and drawn.PartnerId of a span passed.
  LyricMatch(ScoreTables& score, int page, int stave, int bar, const LyricRules& rules,
             Registers* matched = nullptr);

  // The slot of the event that takes `word` (which the rules may rewrite), or 0 when the words end
  // here.
  int find(std::string& word);

  // After a word on a tie or slur start the next word goes past its end (slot_after_span_start).
  void pass_span(int start_slot);

 private:
  ScoreTables& score_;
  int page_;
  int stave_;
  int bar_;
  LyricRules rules_;
  Registers* matched_;
  int last_slot_ = 0;
  int slot_ = 1;
  long long last_time_ = 0;
};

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
