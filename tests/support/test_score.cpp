/*
 * Fills score tables by hand: the sizes first, then the tables dimensioned from them, then the
 * opening signs in bar 1 of each stave on every page. Events added later go behind those a bar
 * already counts.
 */
#include "support/test_score.h"

namespace vellora::test {

void make_empty_score(ScoreTables& s, int staves, int max_bars_per_page, int last_page) {
  s.Staves_Per_System = static_cast<int16_t>(staves);
  s.Max_Bars_Per_Page = static_cast<int16_t>(max_bars_per_page);
  s.Last_Page = static_cast<int16_t>(last_page);
  s.Max_Events_Per_Bar = kNewScoreEventsPerBar;
  reset_event_ids(s);
  // Last_Page counts from 0, hence the + 1: a value of 2 makes room for three pages of bars.
  Dimension_Score_Tables(s, s.Bars_Per_Page() * (s.Last_Page + 1));
  for (int i = 0; i <= s.Bar_Table.upper(); ++i) s.Bar_Table(i) = BarInfo{time_sig_word(4, 4), 120, 0, 0};
  for (int page = 0; page <= last_page; ++page) {
    for (int stave = 0; stave < staves; ++stave) {
      s.stave_header(page, stave) =
          ScoreEvent{.Kind = ClefCode::Treble, .Beat = 0, .Ticks = time_sig_word(4, 4)};
      s.event(page, stave, 1, 1) =
          ScoreEvent{.Kind = EventKind::Clef, .Value = ClefCode::Treble, .Duration = 35};
      s.event(page, stave, 1, 2) = ScoreEvent{.Kind = EventKind::KeySig, .Value = 0, .Duration = 12};
      s.event(page, stave, 1, 3) = ScoreEvent{
          .Kind = EventKind::TimeSig, .Value = static_cast<int16_t>(time_sig_word(4, 4)), .Duration = 75};
      // The signs went straight into slots 1 to 3 with no id issued, so the count is set by hand;
      // the next add_event takes slot 4.
      s.count(page, stave, 1) = 3;
    }
  }
}

void set_bar_record(ScoreTables& s, int bar, int key, int32_t time) {
  s.Bar_Table(bar).Key = static_cast<int16_t>(key);
  s.Bar_Table(bar).TimeSig = time;
}

ScoreEvent& add_event(ScoreTables& s, int page, int stave, int bar, ScoreEvent event) {
  // Slots count from 1, so the raised count is also the new event's slot.
  const int slot = ++s.count(page, stave, bar);
  Grow_Event_Slots(s, slot);
  event.EventId = Issue_Event_Id(s);
  s.Event_Locator(event.EventId) = EventLocation{static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                                 static_cast<int16_t>(bar), static_cast<int16_t>(slot)};
  return s.event(page, stave, bar, slot) = event;
}

}  // namespace vellora::test
