/*
 * Sets the editing registers, settings and score tables to their starting values, and separately
 * fills the bar records of an empty score. The second step sizes its work by Last_Page, so the
 * page count must be settled before it runs.
 */
#include "editing/start_state.h"

#include "editing/rhythm_tool_state.h"
#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/settings.h"

namespace vellora {

void set_start_editing_state(ScoreTables& score, Registers& reg, Settings& settings,
                             RhythmToolState& rhythm) {
  score.Last_Page = 0;
  reg.Current_Page = 0;
  reg.Pic_Scale_Height = 1400;
  settings.Pic_Height = 110;
  settings.Pic_Width = 1100;
  rhythm.Tuplet_Span = 64;
  reg.pending.Flags = 0;
  score.Max_Events_Per_Bar = kNewScoreEventsPerBar;
  settings.Shortest_Note = 16;
  settings.Playback_Gap = 20;
  reg.Current_Bar = 1;
  reg.Batch_Link_Mode = false;
  reset_event_ids(score);
}

void fill_start_bar_records(ScoreTables& score, Registers& reg, const LayoutRegisters& layout,
                            const Settings& settings) {
  reg.pending.Beat = 1;
  reg.pending.Ticks = 0;
  // Bar 1 is the pattern for the rest, so it is written first.
  score.Bar_Table(1) = BarInfo{time_sig_word(layout.Time_Sig_Num, layout.Time_Sig_Den),
                               static_cast<int16_t>(settings.Score_Tempo), 0, reg.Key_Sig};
  // Pages count from 0, hence the added one: 20 bars a page and Last_Page 0 give 20 records.
  const long long last = static_cast<long long>(score.Bars_Per_Page()) * (score.Last_Page + 1);
  for (long long i = 2; i <= last; ++i) score.Bar_Table(i) = score.Bar_Table(i - 1);
}

}  // namespace vellora
