#include "braille/music/continuation_events.h"

#include <cmath>

#include "base/checked_int.h"
#include "base/rounding.h"
#include "braille/music/braille_music_context.h"
#include "braille/music/event_branches.h"
#include "score/bar_geometry.h"

namespace vellora::music {

namespace {

// Removes the event in `slot` of a bar: the later events move down one slot (their locator entries
// follow) and the vacated last slot is cleared.
void delete_slot(ScoreTables& score, int page, int stave, int bar, int slot) {
  int16_t& count = score.count(page, stave, bar);
  for (int s = slot; s < count; ++s) {
    ScoreEvent& moved = score.event(page, stave, bar, s) = score.event(page, stave, bar, s + 1);
    if (moved.EventId > 0 && score.Event_Locator.contains(moved.EventId))
      score.Event_Locator(moved.EventId).Slot = static_cast<int16_t>(s);
  }
  score.event(page, stave, bar, count) = ScoreEvent{};
  --count;
}

// Deletes the continuation events of one bar: the one with id `id`, or all of them when `id` is 0.
void remove_from_bar(ScoreTables& score, int page, int stave, int bar, int32_t id) {
  // The search reads the bar; only a bar that holds a continuation is written.
  const ScoreTables& bars = score;
  // The count is read again only after a deletion, the one thing that changes it.
  for (int slot = 1, count = bars.count(page, stave, bar); slot <= count;) {
    const ScoreEvent& e = bars.event(page, stave, bar, slot);
    if (e.kind_code() == EventKind::SpanContinuation && (id == 0 || e.EventId == id)) {
      delete_slot(score, page, stave, bar, slot);
      count = bars.count(page, stave, bar);
    } else {
      ++slot;
    }
  }
}

}  // namespace

int32_t insert_continuation(const BrailleMusicContext& ctx, int page, int stave, int bar, int part) {
  ScoreTables& score = ctx.score;
  LayoutRegisters time;
  load_time_signature(time, score.Bar_Table(score.absolute_bar(page, bar)).TimeSig);
  const int16_t beat = to_i16(Notation_Beats_Per_Bar(time));

  int32_t id = -1;
  for (int p = 0; p <= score.Last_Page; ++p)
    for (int s = 0; s < score.Staves_Per_System; ++s)
      for (int b = 1; b <= score.Bars_Per_Page(); ++b)
        for (int slot = 1; slot <= score.count(p, s, b); ++slot)
          if (score.event(p, s, b, slot).EventId <= id) id = score.event(p, s, b, slot).EventId - 1;

  const int slot = score.count(page, stave, bar) + 1;
  Grow_Event_Slots(score, slot);
  score.count(page, stave, bar) = to_i16(static_cast<long long>(slot));
  score.event(page, stave, bar, slot) = ScoreEvent{.Kind = EventKind::SpanContinuation,
                                                   .Beat = beat,
                                                   .Ticks = 64,
                                                   .Flags = with_part(0, part),
                                                   .EventId = id};
  return id;
}

void remove_continuation(const BrailleMusicContext& ctx, int32_t id) {
  ScoreTables& score = ctx.score;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar) remove_from_bar(score, page, stave, bar, id);
}

void remove_written_continuations(const BrailleMusicContext& ctx) {
  ScoreTables& score = ctx.score;
  const BrailleMusicState::WrittenBars& before = ctx.braille_music.Written_Before_Translation;
  const WrittenRows<3>& since = score.Score.written_rows();
  const size_t bars = static_cast<size_t>(score.Last_Page + 1) *
                      static_cast<size_t>(score.Staves_Per_System) *
                      static_cast<size_t>(score.Bars_Per_Page());
  if (before.all || since.all() || before.bars.size() + since.rows().size() >= bars) {
    remove_continuation(ctx, 0);
    return;
  }
  // A bar on both lists is searched twice, the second time finding nothing.
  for (const std::vector<WrittenRows<3>::Row>* list : {&before.bars, &since.rows()}) {
    // The search deletes slots, which writes the bar again: the list is walked as it stood.
    const std::vector<WrittenRows<3>::Row> rows = *list;
    for (const WrittenRows<3>::Row& row : rows)
      if (score.holds_music_bar(row[0], row[1], row[2])) remove_from_bar(score, row[0], row[1], row[2], 0);
  }
}

}  // namespace vellora::music
