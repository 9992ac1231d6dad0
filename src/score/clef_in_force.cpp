#include "score/clef_in_force.h"

#include "base/failure.h"
#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

void Notation_Get_Clef(ScoreTables& tables, Registers& regs, int16_t& page, int16_t stave, int16_t& bar) {
  if (page > tables.Last_Page) return;
  if (page < 0) page = 0;
  // A stave outside the score changes nothing at all.
  if (stave > tables.Staves_Per_System - 1 || stave < 0) return;
  // Work on a copy so that a step that fails leaves every result as it was.
  int16_t clef = regs.Clef_In_Force;
  try {
    // The page's own record is the start, never whatever an earlier query for another stave left.
    clef = tables.stave_header(page, stave).Kind;
    if (tables.count(page, stave, 1) >= 1 && tables.event(page, stave, 1, 1).kind_code() == EventKind::Clef)
      clef = tables.event(page, stave, 1, 1).Value;
    const int bars = tables.Bars_Per_Page();
    if (bar > bars) bar = static_cast<int16_t>(bar - bars * page);
    if (bar < 1) bar = 1;
    // A bar beyond the page (possible on page 0) names no bar: nothing is written.
    if (bar > bars) return;
    for (int i = 1; i < bar; ++i) {
      const int count = tables.count(page, stave, i);
      for (int j = 1; j <= count; ++j) {
        const ScoreEvent& e = tables.event(page, stave, i, j);
        const int16_t kind = e.kind_code();
        if (kind == EventKind::Clef || kind == EventKind::ClefChange) clef = e.Value;
      }
    }
    const long long position = static_cast<long long>(regs.Cursor_Beat) * 64 + regs.Cursor_Tick;
    const int count = tables.count(page, stave, bar);
    for (int j = 1; j <= count; ++j) {
      const ScoreEvent& e = tables.event(page, stave, bar, j);
      // The highlight bit marks the event under the mouse; a highlighted clef is still a clef.
      const int16_t kind = e.kind_code();
      if (kind == EventKind::ClefChange && static_cast<long long>(e.Beat) * 64 + e.Ticks <= position)
        clef = e.Value;
      if (kind == EventKind::Clef) clef = e.Value;
    }
    tables.stave_header(page, stave).Kind = clef;
  } catch (const Failure&) {
    return;  // the operation reports nothing
  }
  regs.Clef_In_Force = clef;
  regs.Stave_Clef[static_cast<size_t>(stave)] = clef;
}

}  // namespace vellora
