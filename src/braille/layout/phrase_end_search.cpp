// Where a lyric phrase that ends inside a measure ends among the measure's events.

#include <string_view>

#include "braille/layout/braille_layout_context.h"
#include "braille/layout/lyric_phrases.h"

namespace vellora {

namespace {

// Kinds that carry no syllable: bar lines, signatures, overflow and chord notes, tuplets, voltas,
// hairpins, texts, fingerings, clef changes and tie or slur ends. The kind is compared whole, so a
// highlighted event is never passed over.
bool carries_no_syllable(int16_t kind) {
  return (kind >= 3 && kind <= 11) || (kind >= 13 && kind <= 17) || kind == 20 || kind == 21 || kind == 24 ||
         kind == 26;
}

bool tie_or_slur_start(const ScoreEvent& event) {
  return (event.Kind == EventKind::TieSlurStart || event.Kind == (EventKind::TieSlurStart | KindHighlight)) &&
         event.PartnerId >= 1;
}

bool hairpin_end(const ScoreEvent& event) {
  return event.Value == HairpinSecondPoint &&
         (event.Kind == EventKind::Crescendo || event.Kind == EventKind::Decrescendo);
}

class MeasureEvents {
 public:
  MeasureEvents(const ScoreTables& score, int stave, int32_t measure)
      : score_(score),
        stave_(stave),
        page_((measure - 1) / score.Bars_Per_Page()),
        bar_(measure - page_ * score.Bars_Per_Page()) {}

  // The event in a slot; nothing beyond the score's slots.
  const ScoreEvent* at(int32_t slot) const {
    if (!score_.Score.contains(page_, stave_, bar_, slot)) return nullptr;
    return &score_.Score(page_, stave_, bar_, slot);
  }
  int32_t count() const {
    const ScoreEvent* header = at(0);
    return header == nullptr ? 0 : header->Kind;
  }
  // The slot of the event with this id when it stands in a slot of the bar's range.
  std::optional<int32_t> slot_of(int32_t event_id) const {
    if (!score_.Event_Locator.contains(event_id)) return std::nullopt;
    const int32_t slot = score_.Event_Locator(event_id).Slot;
    if (slot < 1 || at(slot) == nullptr) return std::nullopt;
    return slot;
  }

 private:
  const ScoreTables& score_;
  int stave_;
  int page_;
  int bar_;
};

// The next word off the front: up to the first blank, or the whole rest.
std::string_view take_word(std::string_view& words) {
  const size_t blank = words.find(' ');
  const std::string_view word = words.substr(0, blank);
  words.remove_prefix(blank == std::string_view::npos ? words.size() : blank + 1);
  return word;
}

}  // namespace

int32_t Lyric_Find_Phrase_End(const BrailleLayoutContext& ctx, int stave, int32_t measure,
                              const std::string& last_word, int32_t previous_end_measure,
                              int32_t previous_end_slot) {
  const ScoreTables& score = ctx.score;
  if (score.Bars_Per_Page() < 1 || measure < 1) return 1;
  const MeasureEvents events(score, stave, measure);
  const Table<std::string, 2>& backup = ctx.braille_layout.lyrics.Lyric_Backup;
  std::string_view words = backup.contains(stave, measure) ? std::string_view(backup(stave, measure)) : "";
  int32_t slot = 1;
  long long last_time = 0;
  // Every turn either moves to a later slot or raises last_time to a later event's time, so the
  // search ends within the bar.
  for (;;) {
    // A last word that is not among the measure's words ends the phrase after the last word given.
    if (words.empty()) return slot;
    const std::string_view word = take_word(words);
    for (;;) {
      const ScoreEvent* event = events.at(slot);
      if (event == nullptr || event->Kind == EventKind::Empty) return slot;
      const long long time = static_cast<long long>(event->Beat) * 64 + event->Ticks;
      if (carries_no_syllable(event->Kind) || (event->Value == RestValue && word != "\\") ||
          time <= last_time) {
        ++slot;
        continue;
      }
      last_time = time;
      // A tied or slurred syllable lasts to the end of the span: the next word goes after it.
      const std::optional<int32_t> span_end =
          tie_or_slur_start(*event) ? events.slot_of(event->PartnerId) : std::nullopt;
      if (!span_end) break;
      slot = *span_end;
    }
    const bool after_previous_phrase = measure != previous_end_measure || slot > previous_end_slot;
    if (word == last_word && after_previous_phrase) break;
    ++slot;
  }
  const int32_t count = events.count();
  while (slot < count && events.at(slot + 1) != nullptr && events.at(slot + 1)->Value == RestValue) ++slot;
  if (slot < count && events.at(slot + 1) != nullptr && hairpin_end(*events.at(slot + 1))) ++slot;
  return slot;
}

}  // namespace vellora
