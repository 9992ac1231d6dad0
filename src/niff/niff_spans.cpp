/*
 * Turns the slur and tie chunks of the file into linked events in two stages. While the chunks are
 * read, each one stores the current position in a table indexed by object ID, where a StartBar of
 * 0 means the span has not begun. Once the notes are in the score, the linking pass walks both
 * tables, hands each finished span to the tie and slur tool, and empties them.
 */
#include "niff/niff_spans.h"

#include <tuple>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/tie_slur_link.h"
#include "editing/tie_slur_tool.h"
#include "niff/niff_context.h"

namespace vellora {
namespace {

// The record of `object_id`, the table grown to reach it.
NiffSpan& span_record(Table<NiffSpan, 1>& table, int32_t object_id) {
  // Growing leaves unused records between the IDs; their zero bars make the linking pass step over
  // them.
  if (table.upper() < object_id) table.redim_preserve({object_id});
  return table(object_id);
}

int32_t rounded(float value) { return to_i32(static_cast<double>(value)); }

// A point of a span: page, bar, stave, beat, tick, x, y and slot (0 for a slur).
using SpanPoint = std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t, int32_t, int32_t, int16_t>;

// The fields of a record's start or end point.
auto point_of(NiffSpan& r, bool start) {
  // The result is a tuple of references, so one function serves both for assigning a point and for
  // reading it. The order must match SpanPoint: most fields share a type, and a swapped pair would
  // still compile.
  return std::tie(start ? r.StartPage : r.EndPage, start ? r.StartBar : r.EndBar,
                  start ? r.StartStave : r.EndStave, start ? r.StartBeat : r.EndBeat,
                  start ? r.StartTick : r.EndTick, start ? r.StartX : r.EndX, start ? r.StartY : r.EndY,
                  start ? r.StartSlot : r.EndSlot);
}

SpanPoint point_here(const NiffContext& ctx, int32_t y, int16_t slot) {
  const Registers& reg = ctx.reg;
  return {reg.Current_Page,
          reg.Current_Bar,
          reg.Current_Stave,
          reg.pending.Beat,
          to_i16(static_cast<long long>(reg.pending.Ticks)),
          rounded(ctx.niff.entry.x),
          y,
          slot};
}

// A point holds bar before stave and a SpanPlace stave before bar, hence the crossed indices 2 and
// 1.
SpanPlace place_of(const SpanPoint& point) {
  return {std::get<0>(point), std::get<2>(point), std::get<1>(point), std::get<3>(point), std::get<4>(point)};
}

// The note a point names: the event in its slot while its bar holds that many (a slur's points,
// slot 0, name none).
int32_t note_of(ScoreTables& score, const SpanPoint& point) {
  const SpanPlace at = place_of(point);
  const int16_t slot = std::get<7>(point);
  if (slot < 1 || slot > score.count(at.page, at.stave, at.bar)) return 0;
  return score.event(at.page, at.stave, at.bar, slot).EventId;
}

void link_all(const NiffContext& ctx, const Table<NiffSpan, 1>& table) {
  for (int32_t i = 0; i <= table.upper(); ++i) {
    // A copy, because point_of needs a record it could write to and the table is const here.
    NiffSpan r = table(i);
    if (r.StartBar == 0 || r.EndBar == 0) continue;
    const SpanPoint start = point_of(r, true);
    const SpanPoint end = point_of(r, false);
    // A point in no bar of the score links nothing.
    skip_failure([&] {
      // A tie passes the event IDs of its two notes; a slur passes 0 for both and is placed by its
      // times alone.
      link_tie_slur(ctx, TieSlurEnds{.start = place_of(start),
                                     .end = place_of(end),
                                     .start_note = note_of(ctx.score, start),
                                     .end_note = note_of(ctx.score, end),
                                     .start_x = static_cast<float>(std::get<5>(start)),
                                     .start_y = static_cast<float>(std::get<6>(start)),
                                     .end_x = static_cast<float>(std::get<5>(end)),
                                     .part = r.Part,
                                     .button = ctx.niff.entry.button});
    });
  }
}

}  // namespace

// The destructor sets the flag to false rather than to its earlier value, so two of these must not
// be nested.
NiffBatchLinking::NiffBatchLinking(Registers& reg) : reg_(reg) { reg_.Batch_Link_Mode = true; }
NiffBatchLinking::~NiffBatchLinking() { reg_.Batch_Link_Mode = false; }

void niff_record_slur(const NiffContext& ctx, int32_t object_id) {
  if (object_id < 0) return;
  NiffReadState& marks = ctx.niff;
  NiffSpan& r = span_record(marks.NIFF_Slur_Table, object_id);
  if (r.StartBar == 0) {
    // The height is not known yet: r.StartY is written back unchanged, and the end chunk fills it
    // in.
    point_of(r, true) = point_here(ctx, r.StartY, 0);
    marks.NIFF_Slur_Part_Pending = -1;
    marks.NIFF_Slur_Index = to_i16(static_cast<long long>(object_id));
    marks.NIFF_Slur_Open = -1;
  } else {
    point_of(r, false) = point_here(ctx, marks.NIFF_Slur_Y, 0);
    r.StartY = marks.NIFF_Slur_Y;
    marks.NIFF_Slur_Open = 0;
  }
}

void niff_record_tie(const NiffContext& ctx, int32_t object_id) {
  if (object_id < 0) return;
  NiffReadState& marks = ctx.niff;
  const Registers& reg = ctx.reg;
  NiffSpan& r = span_record(marks.NIFF_Tie_Table, object_id);
  // The slot is the bar's event count at this moment, so the note must already be in the score
  // when its tie chunk is read. In an empty bar it is 0, which names no note.
  const SpanPoint here = point_here(ctx, rounded(marks.entry.y),
                                    ctx.score.count(reg.Current_Page, reg.Current_Stave, reg.Current_Bar));
  // Decided before the point is stored, since storing a start sets StartBar.
  const bool start = r.StartBar == 0;
  if (start) r.Part = static_cast<uint8_t>(ctx.niff.tool.part);
  point_of(r, start) = here;
}

void NIFFRead_Link_Spans(const NiffContext& ctx) {
  NiffReadState& marks = ctx.niff;
  forget_pending_slur(ctx.tool);
  {
    // The inner block ends batch mode before the part and the tables are reset.
    const NiffBatchLinking batch(ctx.reg);
    link_all(ctx, marks.NIFF_Slur_Table);
    link_all(ctx, marks.NIFF_Tie_Table);
  }
  ctx.niff.tool.part = 0;
  marks.NIFF_Slur_Table.redim({0});
  marks.NIFF_Tie_Table.redim({0});
}

}  // namespace vellora
