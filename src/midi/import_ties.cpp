#include "midi/import_ties.h"

#include <utility>

#include "base/failure_scope.h"
#include "editing/tie_slur_link.h"
#include "editing/tie_slur_tool.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "score/score_tables.h"

namespace vellora {

void link_tied_pieces(const MidiImportContext& ctx, Midi_Import_State& state) {
  Registers& reg = ctx.reg;
  const Registers position = reg;
  ScoreTables& score = ctx.score;
  reg.Batch_Link_Mode = true;
  for (const Midi_Import_State::TiedPiece& pieces : state.Tied_Pieces) {
    skip_failure([&] {
      if (locate_event(score, pieces.earlier) == nullptr || locate_event(score, pieces.later) == nullptr)
        return;
      link_tie_slur(
          ctx, ends_between(score, score.Event_Locator(pieces.earlier), score.Event_Locator(pieces.later)));
      // The import chose the later piece's sign, written only where another sign on its line or
      // space stands before it in the bar; the link would carry the earlier piece's over it.
      if (ScoreEvent* later = locate_event(score, pieces.later)) later->Accidental = pieces.accidental;
    });
  }
  // The score is another: a first click left waiting names none of its points.
  forget_pending_slur(ctx.tool);
  state.Tied_Pieces.clear();
  reg.Batch_Link_Mode = false;
  reg.Current_Page = position.Current_Page;
  reg.Current_Line = position.Current_Line;
  reg.Current_Stave = position.Current_Stave;
  reg.Current_Bar = position.Current_Bar;
  reg.pending.Beat = position.pending.Beat;
  reg.pending.Ticks = position.pending.Ticks;
}

void place_ties_at_their_notes(ScoreTables& score) {
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (int bar = 1; bar <= score.Bars_Per_Page(); ++bar)
        for (int slot = 1; slot <= std::as_const(score).count(page, stave, bar); ++slot) {
          if (std::as_const(score).event(page, stave, bar, slot).kind_code() != EventKind::TieSlurStart)
            continue;
          ScoreEvent& tie = score.event(page, stave, bar, slot);
          const ScoreEvent* note = locate_event(score, tie.Value);
          if (note == nullptr) continue;
          tie.StaffY = note->StaffY;
          if (ScoreEvent* end = locate_event(score, tie.PartnerId)) end->StaffY = note->StaffY;
        }
}

}  // namespace vellora
