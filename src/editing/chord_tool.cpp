/*
 * Adds a clicked pitch to the selected note as a chord note. The entry function finds the base
 * note, turns away a pitch equal to it or a bar without room, and fills the pending event from the
 * base. The helper then makes an event of it, shifts the bar to free the base's slot, and has the
 * chord ordered and the picture redrawn. Both work through a tool state of their own, which
 * carries the base's length and part.
 */
#include "editing/chord_tool.h"

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "editing/note_tools.h"
#include "editing/room_for_events.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/cursor_stave.h"
#include "score/key_accidental.h"
#include "score/note_glyph.h"

namespace vellora {
namespace {

// Puts the pending chord note into the base's slot, the base and the events after it one slot on.
void insert_before_base(const EditContext& ctx, float entry_x, FailureScope& scope) {
  Registers& reg = ctx.reg;
  ScoreTables& s = ctx.score;
  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;
  const int16_t slot = reg.Current_Slot;
  const int16_t count = add16(s.count(page, stave, bar), 1);
  Grow_Event_Slots(s, count);
  reg.Cur_Bar_Count = count;
  if (reg.pending.Value < 1 || reg.pending.Beat < 1) return;

  // This must come before the event is built from the pending registers, or the chord note would
  // miss the key's accidental.
  scope.step([&] { apply_key_accidental(ctx.pitch, ctx.reg); });
  const ScoreEvent chord_note =
      pending_event(ctx.reg, ctx.tool, EventKind::ChordNote, Issue_Event_Id(s), entry_x);
  // Runs from the last event down so that none is overwritten: with 3 events and slot 2, event 3
  // goes to 4, then 2 to 3. The locator entry of each moved id follows, or lookups by id would
  // find its neighbour.
  for (int i = count - 1; i >= slot; --i) {
    const ScoreEvent& moved = s.event(page, stave, bar, i + 1) = s.event(page, stave, bar, i);
    if (moved.EventId > 0 && s.Event_Locator.contains(moved.EventId))
      s.Event_Locator(moved.EventId).Slot = static_cast<int16_t>(i + 1);
  }
  s.Event_Locator(chord_note.EventId) = EventLocation{page, stave, bar, slot};
  s.event(page, stave, bar, slot) = chord_note;
  s.count(page, stave, bar) = count;
  reg.Score_Changed = true;

  scope.step([&] { Notation_Order_Chord(ctx); });
  if (ctx.settings.Auto_Beam) {
    scope.step([&] { Notation_Auto_Beam(ctx, ctx.tool.Current_Part); });
    ctx.ports.redraw_page();
  } else {
    reg.Draw_Stave = stave;
    reg.Draw_Bar = bar;
    ctx.ports.redraw_bar();
  }
}

}  // namespace

void Notation_Build_Chord(const EditContext& ctx, EntryPoint& at) {
  Registers& reg = ctx.reg;
  const ToolState& tool = ctx.tool;
  if (tool.Tool_State != EventKind::ChordNote) return;
  FailureScope scope("Notation_Build_Chord");
  const ScoreEvent* base = nullptr;
  scope.step([&] {
    set_cursor_stave(ctx.score, ctx.reg);
    base = selected_note(ctx.score, ctx.reg, reg.Current_Stave, reg.Current_Bar);
  });
  // Null also when the step above failed, so failures are reported before leaving.
  if (base == nullptr) {
    ui::report_failures(ctx.dialogs, scope);
    return;
  }
  if (base->Value == reg.pending.Value) {
    ctx.dialogs.beep();
    return;
  }
  if (!room_for_events(ctx, reg.Current_Page, reg.Current_Stave, reg.Current_Bar, 1)) return;

  // The base lends its time, value, flags, length and part; the glyph is that of the new pitch.
  reg.pending.Beat = base->Beat;
  reg.pending.Ticks = base->Ticks;
  reg.pending.GlyphChar = base->GlyphChar;
  reg.pending.Flags = base->Flags;
  // A separate tool state, so the palette keeps its own length and part. The context made from it
  // refers to this local, which must outlive it.
  ToolState lent = entered_with(tool, {tool.Tool_State, base->Duration, static_cast<int16_t>(base->part())});
  const EditContext with_base = with_tool(ctx, lent);
  Notation_Get_Note_Char(with_base, at);
  scope.step([&] { insert_before_base(with_base, at.x, scope); });
  // The port may set the length to 0, which here changes only the lent state.
  scope.step([&] { ctx.ports.Midi_Midi_Sound_Note(lent.Duration_Code); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
