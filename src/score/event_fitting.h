#pragma once
// Fitting a newly entered event into its bar (Insert mode): its slot, and for a note or rest its
// beat and 64th, which follow from the durations already in the bar rather than from the click.

#include <concepts>

#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/tool_state.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a EventFittingContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept EventFittingHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.tool } -> std::convertible_to<const ToolState&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What fitting an event works on: the bar's events (moved up to open a slot), the registers of the
// event in hand and of the cursor, the bar's layout registers, the duration in the tool state, and
// the error box and its beep. Made from any context holding these.
struct EventFittingContext {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  const ToolState& tool;
  ui::DialogService& dialogs;

  EventFittingContext(ScoreTables& s, Registers& r, LayoutRegisters& l, const ToolState& t,
                      ui::DialogService& d)
      : score(s), reg(r), layout(l), tool(t), dialogs(d) {}
  template <EventFittingHolder Holder>
  EventFittingContext(const Holder& c) : EventFittingContext(c.score, c.reg, c.layout, c.tool, c.dialogs) {}
};

// Whether the event in `slot` of bar (page, stave, bar) moves in time when a duration before it is
// inserted or deleted: notes, rests and tuplet marks do (a tuplet mark goes with its group); a
// chord note goes with its base, so it moves when the first event after it, up to slot `last`,
// that is not a chord note is a note, or when none is. Other events keep their time.
bool moves_with_durations(const ScoreTables& score, int page, int stave, int bar, int slot, int last);

// Works on bar (Current_Page, Current_Line mod Staves_Per_System, Current_Bar), whose count the
// caller has already raised by one: slots 1..count-1 hold the bar's events, slot count is free.
// Reads Time_Sig_Num / Time_Sig_Den, pending.Kind, Duration_Code, pending.Beat / pending.Ticks and the
// event's entry x, `entry_x`.
//  - A note or rest that does not fit becomes pending.Kind 8 (overflow) with a beep, keeps the
//    click's beat and 64th, and moves nothing.
//  - Otherwise a note or rest gets the beat and 64th right after the durations before it.
//  - A click left of the note area counts as a click just before it (`entry_x` changes).
//  - A click at or before the start of the bar's last duration opens a slot: the events from the
//    slot on move up one, the notes and rests among them later by the new event's length, and
//    Cur_Bar_Count names the slot; otherwise Cur_Bar_Count is left (the event is appended).
// Sets Current_Stave and leaves the bar's layout registers. A failure is reported in the standard
// error box; a time signature the bar cannot be measured in leaves the event unfitted.
void Correct_Event_Position(const EventFittingContext& ctx, float& entry_x);

}  // namespace vellora
