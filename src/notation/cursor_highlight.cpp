#include "notation/cursor_highlight.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/failure_scope.h"
#include "notation/bar_drawing.h"
#include "notation/drawing_repairs.h"
#include "notation/notation_context.h"
#include "score/score_event.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

bool one_of(int16_t kind, std::initializer_list<int16_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Clef, key and time signature events and the kinds without a place of their own are never
// marked.
bool can_be_highlighted(int16_t kind) {
  using namespace EventKind;
  return one_of(kind, {Note, Rest, BarLine, Overflow, ChordNote, AddedNote, 13, Tuplet, Volta, Crescendo,
                       Decrescendo, Expression, Fingering, RehearsalMark, ClefChange, TieSlurStart,
                       TieSlurEnd, PageMark, SystemMark});
}

bool near_x(const Registers& reg, double event_x) {
  return event_x - 10 < reg.Mouse_X && reg.Mouse_X < event_x + 10;
}

// A note or sign is hit from 40 above its staff position to 60 below it; a tie or slur end from
// 50 to 150 below, where its arc is.
bool near_y(const Registers& reg, double above, double below) {
  return reg.drawn.StaffY + above < reg.Mouse_Y && reg.Mouse_Y < reg.drawn.StaffY + below;
}

bool hit(const NotationContext& ctx, double event_x) {
  using namespace EventKind;
  const Registers& reg = ctx.reg;
  const int16_t kind = reg.drawn.Kind;
  switch (ctx.tool.Edit_Mode) {
    case EditMode::ModeStaccato:
      return one_of(kind, {Note, Rest, Overflow, ChordNote, AddedNote}) && near_x(reg, event_x) &&
             near_y(reg, -40, 60);
    case EditMode::ModeChord:
      return one_of(kind, {Note, AddedNote}) &&
             (reg.drawn.Flags & EventFlags::Part) == ctx.tool.Current_Part && near_x(reg, event_x);
    case EditMode::ModeTie:
      return one_of(kind, {Note, AddedNote}) && near_x(reg, event_x) && near_y(reg, -40, 60);
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
    case 20:
    case 21:
      if (kind == TieSlurStart || kind == TieSlurEnd) return near_x(reg, event_x) && near_y(reg, 50, 150);
      return near_x(reg, event_x) && near_y(reg, -40, 60);
    default:
      return false;
  }
}

int16_t clamped16(int32_t value) {
  return static_cast<int16_t>(
      std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The event's fields into the drawing registers, each at its full width (a tie's partner id is
// clamped: the highlight does not read it).
void load_event(Registers& reg, const ScoreEvent& e) {
  reg.drawn.Beat = e.Beat;
  reg.drawn.Ticks = e.Ticks;
  reg.drawn.Value = clamped16(e.Value);
  reg.drawn.EntryX = e.EntryX;
  reg.drawn.GlyphY = e.GlyphY;
  reg.drawn.StaffY = e.StaffY;
  reg.drawn.Flags = e.Flags;
}

}  // namespace

void Notation_Show_Position(const NotationContext& ctx) {
  FailureScope scope("Notation_Show_Position");
  Registers& reg = ctx.reg;
  ScoreTables& score = ctx.score;
  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;
  // Nothing under the mouse leaves nothing selected, whichever bar the last selection was in.
  reg.Current_Slot = 0;
  int16_t count = 0;
  scope.step([&] {
    count = score.count(page, stave, bar);
    for (int slot = 1; slot <= count; ++slot) score.event(page, stave, bar, slot).Kind &= KindMask;
  });
  for (reg.Loop_Slot = 1; reg.Loop_Slot <= count; ++reg.Loop_Slot) {
    bool found = false;
    scope.step([&] {
      ScoreEvent& e = score.event(page, stave, bar, reg.Loop_Slot);
      reg.drawn.Kind = e.Kind;
      if (!can_be_highlighted(reg.drawn.Kind)) return;
      load_event(reg, e);
      const bool any_part = reg.drawn.Kind == EventKind::BarLine || reg.drawn.Kind == EventKind::Volta ||
                            reg.drawn.Kind == EventKind::ClefChange;
      if (ctx.tool.Edit_Mode == EditMode::ModeDelete && e.part() != ctx.tool.Current_Part && !any_part)
        return;
      // A tuplet number is found a little after the start of its group.
      if (reg.drawn.Kind == EventKind::Tuplet) {
        reg.drawn.Ticks += 22;
        if (reg.drawn.Ticks > 64) {
          reg.drawn.Beat = static_cast<int16_t>(reg.drawn.Beat + 1);
          reg.drawn.Ticks -= 64;
        }
      }
      const LayoutRegisters& layout = ctx.layout;
      if (layout.Beat_Width == 0) fail(kFailureDivisionByZero, "beat width");
      ctx.draw.Tick_Width = 128 / layout.Beat_Width;
      ctx.draw.Event_X = layout.Bar_Left + layout.Bar_Left_Room + (reg.drawn.Beat - 1) * layout.Beat_Width +
                         2 * reg.drawn.Ticks / ctx.draw.Tick_Width;
      if (!hit(ctx, ctx.draw.Event_X)) return;
      e.Kind = static_cast<int16_t>(e.Kind | KindHighlight);
      reg.Current_Slot = reg.Loop_Slot;
      found = true;
    });
    if (found) break;
  }
  reg.Draw_Stave = stave;
  reg.Draw_Bar = bar;
  repair_before_drawing_bar(ctx);
  scope.step([&] { Notation_Place_Notes_Bar(ctx); });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
