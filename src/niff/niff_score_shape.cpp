/*
 * Sizes the score for a NIFF import, adds pages as events reach them, and settles signatures and
 * the pick-up bar from what was read. NIFFRead_Setup_Staves has to come before any event is
 * placed, and it wipes what an earlier pass left, so a staff header can call it to start over. Bar
 * 1 of a stave keeps its clef, key and time signature in slots 1, 2 and 3, and the later steps
 * overwrite those slots by number. NIFFRead_End_Of_Data and NIFFRead_Pickup_Bar rely on the bar
 * records being filled in.
 */
#include "niff/niff_score_shape.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/rounding.h"
#include "niff/niff_bar_counting.h"
#include "niff/niff_context.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/page_append.h"
#include "score/score_event.h"
#include "score/stave_table.h"

namespace vellora {

namespace {

// A count below 1 gives two staves, and a count above kNiffStaves is cut down to it.
int16_t staves_for(int count) {
  if (count < 1) return 2;
  return static_cast<int16_t>(std::min(count, kNiffStaves));
}

// The integer division comes first, so the result is a whole multiple of 2 * staves: 2 staves give
// 10 / 2 * 4 = 20, 3 give 3 * 6 = 18 and 6 give 12. The count must be at least 1, which staves_for
// sees to.
int16_t bar_cells_for(int staves) {
  const int cells = 2 * staves;
  return static_cast<int16_t>(cells <= 10 ? 10 / staves * cells : cells);
}

// Kinds that stand at a time in a bar and move with a pick-up's notes.
bool moves_with_pickup(int kind) {
  switch (kind) {
    case EventKind::BarLine:
    case EventKind::ChordNote:
    case EventKind::AddedNote:
    case EventKind::Tuplet:
    case EventKind::ClefChange:
      return true;
    default:
      return is_mark_beside_notes(kind);
  }
}

}  // namespace

// Each dimension but the pages gets one extra for index 0. With 10 pages, 2 staves, 5 bars and 50
// slots that is 10 * 3 * 6 * 51 = 9180 cells. The sum is done in long long so that large counts do
// not overflow before the comparison, and a score exactly at the limit passes.
void check_niff_score_room(const NiffContext& ctx, long long pages, long long slots) {
  const ScoreTables& score = ctx.score;
  const long long cells =
      pages * (score.Staves_Per_System + 1LL) * (score.Bars_Per_Page() + 1LL) * (slots + 1);
  if (cells > kNiffMaxScoreCells) fail(kFailureOutOfMemory, "the NIFF score is too large");
}

void NIFFRead_Setup_Staves(const NiffContext& ctx) {
  NiffReadState& niff = ctx.niff;
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  const int16_t staves = staves_for(niff.NIFF_Staff_Count);
  // The settled count is written back because staff_header compares each new stave with it.
  niff.NIFF_Staff_Count = staves;
  score.Staves_Per_System = staves;
  score.Max_Bars_Per_Page = bar_cells_for(staves);

  ctx.doc.Stave_Names = default_stave_names(staves);
  ctx.ports.show_document();

  score.Last_Page = 0;
  Dimension_Score_Tables(score, 1);
  reset_event_ids(score);
  score.Text_Strings.clear();

  niff.NIFF_Page_No = 0;
  ctx.settings.Score_Tempo = 120;
  ctx.layout.Time_Sig_Num = 4;
  ctx.layout.Time_Sig_Den = 4;
  score.Bar_Table(1).Tempo = 120;
  score.Bar_Table(1).Key = 0;
  // Until a time signature is read the bars are 4/4 ones, and are counted so.
  niff.NIFF_Bar_Lengths.redim({1});
  niff.NIFF_Bar_Lengths(1) = 4;
  niff.NIFF_Bar_Length = 4;
  // Bars count from 1, so 0 matches none. On a second reading the same bar numbers come round
  // again, and an offset left from the first would shift their events.
  niff.NIFF_Offset_Bar.fill(0);
  niff.NIFF_Offset_Ticks.fill(0);

  // Only page 0 exists at this point, so the caller must have Current_Page at 0, as staff_header
  // does before it sets up again.
  const int page = reg.Current_Page;
  for (int s = 0; s < staves; ++s) {
    score.event(page, s, 1, 1) =
        ScoreEvent{.Kind = EventKind::Clef, .Value = ClefCode::Treble, .Duration = 35};
    score.event(page, s, 1, 2) = ScoreEvent{.Kind = EventKind::KeySig, .Value = 0, .Duration = 12};
    score.event(page, s, 1, 3) =
        ScoreEvent{.Kind = EventKind::TimeSig,
                   .Value = time_sig_word(ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den),
                   .Duration = 35};
    score.stave_header(page, s).Beat = 0;
    // The first event read for the stave therefore goes into slot 4.
    score.count(page, s, 1) = 3;
  }
}

void NIFFRead_Ensure_Page(const NiffContext& ctx) {
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  // Adding pages and ordering bars both work through these registers, so the caller's place and
  // pending event are put back from this copy at the end.
  const Registers kept = reg;
  // The chords are ordered with the event in hand's length and part, the palette's other settings.
  ToolState ordering = entered_with(ctx.tool, ctx.niff.tool);

  if (reg.Current_Page > score.Last_Page)
    check_niff_score_room(ctx, reg.Current_Page + 1LL, score.Max_Events_Per_Bar);
  while (score.Last_Page < kept.Current_Page) append_score_page(score, reg);
  reg.Current_Page = kept.Current_Page;
  const int stave = kept.Current_Stave;
  // A page added later gets the opening time signature of the score in the slot kept for it.
  score.event(reg.Current_Page, stave, 1, 3) = score.event(0, 0, 1, 3);

  for (int16_t bar = 1; bar <= score.Bars_Per_Page(); ++bar) {
    reg.Draw_Stave = static_cast<int16_t>(stave);
    reg.Draw_Bar = bar;
    Notation_ReOrder(ctx, reg.Draw_Stave, reg.Draw_Bar);
    // order_chords_in_bar is given no stave or bar, so the current ones must name the bar before
    // the call.
    reg.Current_Stave = static_cast<int16_t>(stave);
    reg.Current_Bar = bar;
    order_chords_in_bar(with_tool(ctx, ordering));
  }

  reg.Current_Page = kept.Current_Page;
  reg.Current_Stave = kept.Current_Stave;
  reg.Current_Bar = kept.Current_Bar;
  reg.pending.Beat = kept.pending.Beat;
  reg.pending.Ticks = kept.pending.Ticks;
  reg.pending.Value = kept.pending.Value;
}

void NIFFRead_End_Of_Data(const NiffContext& ctx) {
  ScoreTables& score = ctx.score;
  const int bars = score.Bars_Per_Page();
  for (int page = 0; page <= score.Last_Page; ++page) {
    for (int s = 0; s < score.Staves_Per_System; ++s) {
      // Absolute number of the page's first bar: with 20 bars a page, page 2 starts at bar 41. A
      // table with a single record serves every page.
      int32_t first = 1 + page * bars;
      if (score.Bar_Table.upper() == 1) first = 1;
      if (score.Bar_Table.upper() < first) niff_extend_bar_records(ctx, first);
      const BarInfo& info = score.Bar_Table(first);
      // Pages are taken in order, so the layout and the stave table end up with the signatures of
      // the last page.
      load_time_signature(ctx.layout, info.TimeSig);
      ctx.doc.Stave_Table(s, StaveColumn::Key) = info.Key;
      ctx.doc.Stave_Table(s, StaveColumn::TimeSig) = to_i16(static_cast<long long>(info.TimeSig));
      ScoreEvent& key = score.event(page, s, 1, 2);
      key.Kind = EventKind::KeySig;
      key.Value = info.Key;
      key.Duration = 12;
      score.stave_header(page, s).Beat = info.Key;
      ScoreEvent& time = score.event(page, s, 1, 3);
      time.Kind = EventKind::TimeSig;
      time.Value = info.TimeSig;
      time.Duration = 35;
      // The stave header holds the time every look at the stave takes into it from bar 1.
      score.stave_header(page, s).Ticks = info.TimeSig;
    }
  }
}

void NIFFRead_Pickup_Bar(const NiffContext& ctx) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  LayoutRegisters& layout = ctx.layout;
  ctx.doc.First_Bar_Number = "1";
  ctx.ports.show_document();
  // The pick-up is measured in the time of bar 1, whatever time signature the layout held before.
  if (score.Bar_Table.upper() > 1) load_time_signature(layout, score.Bar_Table(1).TimeSig);
  reg.Current_Page = 0;
  for (int16_t s = 0; s < score.Staves_Per_System; ++s) {
    Notation_Get_BarOs(ctx, s, 1);
    const double beat_width = Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
    const double beats = Notation_Beats_Per_Bar(layout);
    const double capacity = round_half_even(beats * beat_width * 2 / 4);
    const double beat_room = checked_div(capacity, beats);
    double fill = 0;
    bool counted = false;
    for (int slot = 1; slot <= score.count(0, s, 1); ++slot) {
      const ScoreEvent& e = score.event(0, s, 1, slot);
      const int kind = e.kind_code();
      // Chord notes are left out so that a chord counts once. A tuplet counts through its own
      // event and not through its members, and notes given to a part are not counted.
      if (e.part() != 0 || (kind != EventKind::AddedNote && kind != EventKind::Tuplet) ||
          (e.Flags & EventFlags::TupletMember))
        continue;
      counted = true;
      // A semibreve rest fills the bar whatever the time signature.
      fill +=
          e.Duration == DurationCode::SBreve && e.Value == RestValue ? capacity : length_of(ctx, e.Duration);
    }
    // A stave with nothing counted is left alone, as is one that is already full. A single short
    // stave is enough to number the first bar 0.
    if (!counted || round_half_even(fill) >= capacity) continue;
    ctx.doc.First_Bar_Number = "0";
    ctx.ports.show_document();
    const double room = capacity - fill;
    // The missing length becomes beats and ticks. With a capacity of 64 in 4 beats, a fill of 16
    // leaves 48, which is 3 beats, so a note on beat 1 moves to beat 4.
    int beats_shift = static_cast<int>(int_floor(room / beat_room));
    int ticks =
        static_cast<int>(round_half_even(64 * round_half_even(room - beats_shift * beat_room) / beat_room));
    // Rounding can give a full beat of ticks, which is carried over.
    if (ticks == 64) {
      ++beats_shift;
      ticks = 0;
    }
    const int shift = beats_shift * 64 + ticks;
    for (int slot = score.count(0, s, 1); slot >= 1; --slot) {
      ScoreEvent& e = score.event(0, s, 1, slot);
      if (!moves_with_pickup(e.kind_code())) continue;
      // Working in ticks from beat 0 carries any overflow into the beat: beat 1, tick 48 moved by
      // 80 ticks is 192, beat 3, tick 0.
      const long long q = shift + e.Beat * 64LL + e.Ticks;
      e.Beat = to_i16(q / 64);
      e.Ticks = to_i32(q - 64 * (q / 64));
    }
  }
}

}  // namespace vellora
