#include "midi/import_ties.h"

#include "base/failure_scope.h"
#include "editing/tie_slur_tool.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"

namespace vellora {

namespace {

// Points the tool at an event, as a click on it would; false when the score no longer holds it.
bool point_at(const MidiImportContext& ctx, int32_t id) {
  ScoreTables& score = ctx.score;
  const ScoreEvent* event = locate_event(score, id);
  if (event == nullptr) return false;
  const EventLocation& at = score.Event_Locator(id);
  Registers& reg = ctx.reg;
  reg.Current_Page = at.Page;
  reg.Current_Line = at.Stave;
  reg.Current_Stave = at.Stave;
  reg.Current_Bar = at.Bar;
  reg.Current_Slot = at.Slot;
  reg.Cursor_Beat = event->Beat;
  reg.Cursor_Tick = event->Ticks;
  reg.Mouse_X = static_cast<float>(event->EntryX);
  reg.Mouse_Y = static_cast<float>(event->StaffY);
  return true;
}

}  // namespace

void link_tied_pieces(const MidiImportContext& ctx, Midi_Import_State& state) {
  Registers& reg = ctx.reg;
  const Registers position = reg;
  const int16_t part = ctx.tool.Current_Part;
  reg.Batch_Link_Mode = true;
  for (const Midi_Import_State::TiedPiece& pieces : state.Tied_Pieces) {
    skip_failure([&] {
      forget_pending_slur(ctx);
      const ScoreEvent* first = locate_event(ctx.score, pieces.earlier);
      if (first == nullptr || locate_event(ctx.score, pieces.later) == nullptr) return;
      ctx.tool.Current_Part = static_cast<int16_t>(first->part());
      point_at(ctx, pieces.earlier);
      Notation_Slur(ctx);
      point_at(ctx, pieces.later);
      Notation_Slur(ctx);
      // The import chose the later piece's sign, written only where another sign on its line or
      // space stands before it in the bar; the tool would carry the earlier piece's over it.
      if (ScoreEvent* later = locate_event(ctx.score, pieces.later)) later->Accidental = pieces.accidental;
    });
  }
  // A link that failed half-way leaves no first click waiting.
  forget_pending_slur(ctx);
  state.Tied_Pieces.clear();
  reg.Batch_Link_Mode = false;
  reg.Current_Page = position.Current_Page;
  reg.Current_Line = position.Current_Line;
  reg.Current_Stave = position.Current_Stave;
  reg.Current_Bar = position.Current_Bar;
  reg.Current_Slot = position.Current_Slot;
  reg.Cursor_Beat = position.Cursor_Beat;
  reg.Cursor_Tick = position.Cursor_Tick;
  ctx.tool.Current_Part = part;
}

}  // namespace vellora
