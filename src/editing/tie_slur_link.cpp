#include "editing/tie_slur_link.h"

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "editing/note_tools.h"

namespace vellora {
namespace {

// The accidental the second note of a tie takes: the first note's written sign as the same sign
// in force, an accidental in force as it is; anything else leaves the second note's own.
int16_t tied_accidental(int16_t first, int16_t second) {
  using namespace AccidentalCode;
  switch (first) {
    case Sharp:
    case Flat:
    case Natural:
    case DoubleSharp:
    case DoubleFlat:
      return static_cast<int16_t>(first + 3);
    case KeySharp:
    case KeyFlat:
    case ImpliedNatural:
    case KeyDoubleSharp:
    case KeyDoubleFlat:
      return first;
    default:
      return second;
  }
}

// Inserts one span event at `place`; its id, or 0 when nothing was inserted.
int32_t insert_span_event(const EditContext& ctx, const TieSlurEnds& ends, const SpanPlace& place,
                          int16_t kind, int32_t note_id, int32_t partner) {
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  reg.pending.PartnerId = partner;
  reg.pending.StaffY = to_i32(static_cast<double>(ends.start_y));
  reg.pending.GlyphY = to_i32(static_cast<double>(ends.start_x));
  reg.pending.Value = 0;
  reg.pending.Flags = ends.part;
  // Both events take the second click's x as their entry x.
  EntryPoint at{.x = ends.end_x, .y = ends.start_y, .button = ends.button};
  const int32_t last_id = score.Last_Event_Id;
  // A span's stave is a stave of the page's first system.
  insert_own_event(ctx, EntryTool{.kind = kind, .length = 0, .part = ends.part},
                   EventPlace{place.page, place.stave, place.bar, place.beat, place.tick}, at,
                   SoundedWith::PaletteLength);
  if (score.Last_Event_Id == last_id) return 0;
  const int32_t id = score.Last_Event_Id;
  if (ScoreEvent* span = locate_event(score, id)) span->Value = locate_event(score, note_id) ? note_id : 0;
  return id;
}

}  // namespace

TieSlurPair link_tie_slur(const EditContext& ctx, const TieSlurEnds& ends, FailureScope& scope) {
  TieSlurPair pair;
  if (ends.start == ends.end) return pair;
  ScoreTables& score = ctx.score;
  scope.step([&] {
    pair.end_id = insert_span_event(ctx, ends, ends.end, EventKind::TieSlurEnd, ends.end_note,
                                    add32(score.Last_Event_Id, 2));
  });
  if (pair.end_id == 0) return pair;
  scope.step([&] {
    pair.start_id =
        insert_span_event(ctx, ends, ends.start, EventKind::TieSlurStart, ends.start_note, pair.end_id);
  });
  ctx.reg.pending.PartnerId = 0;
  // An end left alone names no partner.
  if (ScoreEvent* end = locate_event(score, pair.end_id)) end->PartnerId = pair.start_id;
  if (pair.start_id == 0) return pair;

  // The insertions have ordered the bars: the notes are found again through their ids.
  ScoreEvent* tied = locate_event(score, ends.end_note);
  const ScoreEvent* first = locate_event(score, ends.start_note);
  if (tied != nullptr && first != nullptr && is_note(*tied) && is_note(*first) && tied->Value == first->Value)
    tied->Accidental = tied_accidental(first->Accidental, tied->Accidental);
  return pair;
}

TieSlurPair link_tie_slur(const EditContext& ctx, const TieSlurEnds& ends) {
  FailureScope scope("Notation_Slur");
  const TieSlurPair pair = link_tie_slur(ctx, ends, scope);
  ui::report_failures(ctx.dialogs, scope);
  return pair;
}

TieSlurEnds ends_between(ScoreTables& score, const EventLocation& from, const EventLocation& to) {
  const auto event_at = [&](const EventLocation& at) -> const ScoreEvent& {
    if (at.Slot < 1 || at.Slot > score.count(at.Page, at.Stave, at.Bar))
      fail(kFailureSubscript, "subscript out of range");
    return score.event(at.Page, at.Stave, at.Bar, at.Slot);
  };
  const ScoreEvent& first = event_at(from);
  const ScoreEvent& second = event_at(to);
  return TieSlurEnds{.start = {from.Page, from.Stave, from.Bar, first.Beat, first.Ticks},
                     .end = {to.Page, to.Stave, to.Bar, second.Beat, second.Ticks},
                     .start_note = first.EventId,
                     .end_note = second.EventId,
                     .start_x = static_cast<float>(first.EntryX),
                     .start_y = static_cast<float>(first.StaffY),
                     .end_x = static_cast<float>(second.EntryX),
                     .part = static_cast<int16_t>(first.part())};
}

}  // namespace vellora
