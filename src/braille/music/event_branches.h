#pragma once
// The branches of the event translation for the marks that are not notes and for the span signs,
// and the tail of the note path. Internal to the braille music translation.

#include <cstdint>
#include <string>

namespace vellora {

struct BrailleMusicContext;
struct ScoreEvent;
struct ScoreTables;

namespace music {

// The position of the event in hand.
struct EventPlace {
  int16_t page;
  int16_t stave;
  int16_t bar;
  int16_t slot;
};

// Spells the drawn event's Value (reg.drawn, the event in hand) for the key of (page, bar) and the
// event's own accidental into Note_Name. A `note`'s Value is a key number, the lowest ones too; another
// event's Value of 0..6 names nothing.
void spell_draw_value(const BrailleMusicContext& ctx, int16_t page, int16_t bar, bool note);

// The text of a text event: the entry of Text_Strings at `index`. An index outside the table
// belongs to a damaged event and gives the empty text.
const std::string& event_text(const ScoreTables& score, int32_t index);

// Each translates the event in hand at `at`, its kind without the highlight.

// Crescendo and decrescendo markers (kinds 16 and 17).
void translate_hairpin(const BrailleMusicContext& ctx, const ScoreEvent& marker, const EventPlace& at);
// Expression texts (kind 20): dynamics, words, multi-measure rests, symbols and ornaments.
void translate_expression(const BrailleMusicContext& ctx, const ScoreEvent& expression, const EventPlace& at);
// Rehearsal marks (kind 23).
void translate_rehearsal(const BrailleMusicContext& ctx, const ScoreEvent& mark);

// Tie and slur start and end events (kinds 25 and 26).
void translate_span_event(const BrailleMusicContext& ctx, const ScoreEvent& span_event, const EventPlace& at);
// The tail of the note path: span signs owed to the note, accidental, articulations, grace sign.
void translate_note_tail(const BrailleMusicContext& ctx, const ScoreEvent& note, const EventPlace& at);

}  // namespace music
}  // namespace vellora
