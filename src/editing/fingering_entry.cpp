#include "editing/fingering_entry.h"

#include <optional>
#include <string>

#include "base/number_text.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "score/entry_tool.h"
#include "score/score_event.h"
#include "score/score_tables.h"

namespace vellora {

namespace {

// The time of the event in slot `slot` of the bar of `place`, when the bar has that slot.
std::optional<EventPlace> at_selected_event(const ScoreTables& score, const EventPlace& place, int16_t slot) {
  const int staves = score.Staves_Per_System;
  if (staves <= 0 || slot < 1) return std::nullopt;
  const int16_t stave = static_cast<int16_t>(((place.line % staves) + staves) % staves);
  if (slot > score.count(place.page, stave, place.bar)) return std::nullopt;
  const ScoreEvent& selected = score.event(place.page, stave, place.bar, slot);
  EventPlace at = place;
  at.beat = selected.Beat;
  at.tick = selected.Ticks;
  return at;
}

}  // namespace

FingeringEntry insert_fingering(const EditContext& ctx, int mask, const EventPlace& place,
                                int16_t selected_slot, EntryPoint& at) {
  Registers& reg = ctx.reg;
  ScoreTables& tables = ctx.score;
  if (mask == 0) return FingeringEntry::NoFinger;
  const std::optional<int> entry = free_text_string(tables);
  if (!entry) return FingeringEntry::TableFull;
  tables.Text_Strings(*entry) = " " + number_text(mask);
  reg.pending.GlyphChar = *entry;
  reg.pending.Value = 0;
  reg.Note_Name.clear();
  EventPlace fingered = at_selected_event(tables, place, selected_slot).value_or(place);
  // Fingers belong to a note. The cursor stands before the first beat when the pointer was left of
  // the bar's first note, over the opening signs: the fingers go to the first beat, where that
  // note stands, never over the clef or the time.
  if (fingered.beat < 1) {
    fingered.beat = 1;
    fingered.tick = 0;
  }
  insert_own_event(ctx, {EventKind::Fingering, 0, ctx.tool.Current_Part}, fingered, at,
                   SoundedWith::OwnLength);
  reg.Score_Changed = true;
  return FingeringEntry::Entered;
}

}  // namespace vellora
