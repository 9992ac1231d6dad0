#include "support/fuzz/kept_music.h"

#include <algorithm>

#include "base/number_text.h"
#include "scorefile/score_file_values.h"
#include "support/score_consistency.h"

namespace vellora::fuzz {

namespace {

// The flags of the drawing: the stem turned the other way and the beam. The others (the part,
// the tuplet member, the grace note, the articulations, the plain font of a text, the alternative
// mark and any bit of no known meaning) are the user's.
constexpr int32_t kDrawingFlags = EventFlags::StemFlip | EventFlags::Beamed;

// The kinds whose GlyphChar is the number of their text, where the others hold a character of the
// music font (or, for a tie or slur, the kind of span the translation works out before it reads it).
bool numbers_its_text(int kind) {
  return kind == EventKind::Expression || kind == EventKind::Fingering || kind == EventKind::RehearsalMark;
}

// The event without its drawing values: what the user keeps of it.
ScoreEvent kept_of(ScoreEvent e) {
  e.GlyphY = 0;
  e.StaffY = 0;
  e.Flags &= ~kDrawingFlags;
  if (!numbers_its_text(e.kind_code())) e.GlyphChar = 0;
  return e;
}

std::string place(int page, int stave, int bar, int slot) {
  return "page " + std::to_string(page) + ", stave " + std::to_string(stave) + ", bar " +
         std::to_string(bar) + ", slot " + std::to_string(slot);
}

}  // namespace

EventChange event_change(const ScoreEvent& saved, const ScoreEvent& loaded) {
  if (saved == loaded) return EventChange::None;
  return kept_of(saved) == kept_of(loaded) ? EventChange::DrawingOnly : EventChange::Kept;
}

EventsCompared compare_scores(const ScoreTables& saved, const ScoreTables& loaded) {
  EventsCompared compared;
  if (saved.Score.bounds() != loaded.Score.bounds()) {
    compared.kept = "the event tables differ in size";
    return compared;
  }
  if (!(saved.Score == loaded.Score)) {
    const auto& upper = saved.Score.bounds();
    for (int page = 0; page <= upper[0]; ++page)
      for (int stave = 0; stave <= upper[1]; ++stave)
        for (int bar = 0; bar <= upper[2]; ++bar)
          for (int slot = 0; slot <= upper[3]; ++slot) {
            const ScoreEvent& a = saved.Score(page, stave, bar, slot);
            const ScoreEvent& b = loaded.Score(page, stave, bar, slot);
            // A bar's count and a stave's opening clef, key and time are no event: kept whole.
            const bool header = bar == 0 || slot == 0;
            const EventChange change = event_change(a, b);
            if (change == EventChange::None) continue;
            if (change == EventChange::DrawingOnly && !header) {
              compared.drawing_only = true;
              continue;
            }
            compared.kept = "the events differ first at " + place(page, stave, bar, slot) + " (" +
                            test::differing_fields(a, b) + ")";
            return compared;
          }
  }
  compared.kept = test::tables_difference(saved, loaded);
  return compared;
}

EventsCompared compare_saved_events(const SavedEvents& saved, const ScoreTables& loaded) {
  EventsCompared compared;
  if (saved.Staves_Per_System != loaded.Staves_Per_System ||
      saved.Max_Bars_Per_Page != loaded.Max_Bars_Per_Page || saved.Last_Page != loaded.Last_Page) {
    compared.kept = "the score's shape";
    return compared;
  }
  // The shapes are the same: so are the bars a page.
  const int bars = loaded.Bars_Per_Page();
  for (int page = 0; page <= saved.Last_Page; ++page)
    for (int stave = 0; stave < saved.Staves_Per_System; ++stave) {
      const std::string where = "page " + std::to_string(page) + ", stave " + std::to_string(stave);
      if (!(saved.Score(page, stave, 0, 0) == loaded.Score(page, stave, 0, 0))) {
        compared.kept = "the opening signs of " + where;
        return compared;
      }
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = saved.Score(page, stave, bar, 0).Kind;
        if (loaded.count(page, stave, bar) != count) {
          compared.kept = "the events of bar " + std::to_string(bar) + " of " + where;
          return compared;
        }
        for (int slot = 1; slot <= count; ++slot) {
          ScoreEvent a = saved.Score(page, stave, bar, slot);
          const ScoreEvent& b = loaded.event(page, stave, bar, slot);
          if (a.EventId == 0) a.EventId = b.EventId;
          a.Kind = kind_as_saved(a.Kind);
          const EventChange change = event_change(a, b);
          if (change == EventChange::DrawingOnly) compared.drawing_only = true;
          if (change != EventChange::Kept) continue;
          compared.kept = "slot " + std::to_string(slot) + " of bar " + std::to_string(bar) + " of " + where +
                          " (" + test::differing_fields(a, b) + ", saved / loaded)";
          return compared;
        }
      }
    }
  return compared;
}

std::optional<std::string> note_without_character(const ScoreTables& score, const EventTable<4>* as_read,
                                                  bool files_lengths) {
  const auto without_character = [files_lengths](const ScoreEvent& e) {
    const int kind = e.kind_code();
    if (files_lengths && e.Duration < 1) return false;
    return (has_key_number(kind) || kind == EventKind::Rest) && e.GlyphChar == 0;
  };
  const int bars = score.Bars_Per_Page();
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= bars; ++bar) {
        const int count = std::min<int>(score.count(page, stave, bar), score.Score.upper(3));
        for (int slot = 1; slot <= count; ++slot) {
          const ScoreEvent& e = score.event(page, stave, bar, slot);
          if (!without_character(e)) continue;
          if (as_read != nullptr && as_read->contains(page, stave, bar, slot) &&
              without_character((*as_read)(page, stave, bar, slot)))
            continue;
          return place(page, stave, bar, slot) + " (Kind " + std::to_string(e.Kind) + ", Value " +
                 std::to_string(e.Value) + ", Duration " + number_text(e.Duration) + ")";
        }
      }
  return std::nullopt;
}

}  // namespace vellora::fuzz
