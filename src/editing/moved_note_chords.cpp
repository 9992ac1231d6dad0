/*
 * Compares a bar's note times before and after an edit to find where chords need ordering again.
 * The list from note_times, taken before the edit, goes to times_notes_moved afterwards, and the
 * bar times that gives go to order_chords_at_times, which works through the Current_* registers.
 */
#include "editing/moved_note_chords.h"

#include <algorithm>

#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "rhythm/chord_ordering.h"
#include "score/score_tables.h"

namespace vellora {

std::vector<NoteTime> note_times(const ScoreTables& score, int16_t page, int16_t stave, int16_t bar) {
  std::vector<NoteTime> times;
  const int count = score.count(page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    if (e.EventId != 0 && has_key_number(e.kind_code()))
      times.push_back({e.EventId, TimeInBar{e.Beat, e.Ticks}});
  }
  return times;
}

std::vector<BarTime> times_notes_moved(const ScoreTables& score, int16_t page, int16_t stave, int16_t bar,
                                       const std::vector<NoteTime>& before) {
  std::vector<BarTime> moved;
  for (const NoteTime& now : note_times(score, page, stave, bar)) {
    const auto was =
        std::find_if(before.begin(), before.end(), [&](const NoteTime& b) { return b.id == now.id; });
    // A note new since the edit has no old time and adds nothing; one moved from beat 1 to beat 3
    // adds both.
    if (was == before.end() || was->at == now.at) continue;
    moved.push_back({page, stave, bar, was->at});
    moved.push_back({page, stave, bar, now.at});
  }
  return moved;
}

void order_chords_at_times(const EditContext& ctx, const std::vector<BarTime>& times) {
  Registers& reg = ctx.reg;
  const int16_t page = reg.Current_Page, stave = reg.Current_Stave, bar = reg.Current_Bar;
  std::vector<BarTime> done;
  for (const BarTime& time : times) {
    // Two notes of a chord moved together list the same two times twice.
    if (std::find(done.begin(), done.end(), time) != done.end()) continue;
    done.push_back(time);
    // The call below is given only the time, so the registers must name its bar.
    reg.Current_Page = time.page;
    reg.Current_Stave = time.stave;
    reg.Current_Bar = time.bar;
    skip_failure([&] { order_chords_at(ctx, time.at); });
  }
  reg.Current_Page = page;
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
}

}  // namespace vellora
