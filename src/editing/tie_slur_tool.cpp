#include "editing/tie_slur_tool.h"

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "editing/note_tools.h"

namespace vellora {
namespace {

// The mark at a pending first end: an arc under the point, from 200 to 340 degrees.
constexpr double kPi = 22.0 / 7.0;
constexpr double kMarkStart = 200 * kPi / 180;
constexpr double kMarkEnd = 340 * kPi / 180;

// The event picked at the click (Current_Slot), when there is one.
const ScoreEvent* picked_event(const EditContext& ctx) {
  return selected_event(ctx, ctx.reg.Current_Stave, ctx.reg.Current_Bar);
}

// The accidental the second note of a tie takes: the first note's written sign as the same sign
// in force, an accidental in force as it is; anything else leaves the second note's own.
int16_t tied_accidental(int16_t first, int16_t second) {
  using namespace AccidentalCode;
  switch (first) {
    case Sharp:
    case Flat:
    case Natural:
    case DoubleSharp:
    case DoubleFlat:
      return static_cast<int16_t>(first + 3);
    case KeySharp:
    case KeyFlat:
    case ImpliedNatural:
    case KeyDoubleSharp:
    case KeyDoubleFlat:
      return first;
    default:
      return second;
  }
}

class SlurLink {
 public:
  SlurLink(const EditContext& ctx, FailureScope& scope)
      : ctx_(ctx), reg_(ctx.reg), slur_(ctx.rhythm), score_(ctx.score), scope_(scope) {}

  // Links the pending first end with the point in the registers, then the chord notes before the
  // two notes while the chord pass goes on.
  void run() {
    const ScoreEvent* end = picked_event(ctx_);
    slur_.Slur_End_Id = end != nullptr ? end->EventId : 0;
    if (end != nullptr && !reg_.Batch_Link_Mode) {
      reg_.Cursor_Beat = end->Beat;
      reg_.Cursor_Tick = end->Ticks;
    }
    int16_t page = reg_.Current_Page;
    if (same_place()) return;
    for (;;) {
      page = reg_.Current_Page;
      if (same_place() || !link_pair() || !next_chord_pair()) break;
    }
    reg_.Current_Page = page;
    if (!reg_.Batch_Link_Mode) ctx_.ports.redraw_page();
  }

 private:
  bool same_place() const {
    return reg_.Current_Page == slur_.Slur_Start_Page && reg_.Current_Stave == slur_.Slur_Start_Stave &&
           reg_.Current_Bar == slur_.Slur_Start_Bar && reg_.Cursor_Beat == slur_.Slur_Start_Beat &&
           reg_.Cursor_Tick == slur_.Slur_Start_Tick;
  }

  // Inserts one span event at the position in the registers, at the first end's height; its id,
  // or 0 when nothing was inserted. The note's id goes into Value only while the note exists.
  int32_t insert_span_event(int16_t kind, int32_t note_id, int32_t partner) {
    ToolState& tool = ctx_.tool;
    tool.Tool_State = kind;
    tool.Duration_Code = 0;
    reg_.Cur_Partner = partner;
    reg_.Cur_Staff_Y = to_i32(static_cast<double>(slur_.Slur_Start_Y));
    reg_.Cur_Glyph_Y = to_i32(static_cast<double>(slur_.Slur_Start_X));
    reg_.Cur_Value = 0;
    reg_.Cur_Flags = tool.Current_Part;
    reg_.Current_Line = reg_.Current_Stave;
    const int32_t last_id = score_.Last_Event_Id;
    Notation_Over_Write_Note(ctx_);
    if (score_.Last_Event_Id == last_id) return 0;
    const int32_t id = score_.Last_Event_Id;
    if (ScoreEvent* span = locate_event(score_, id))
      span->Value = locate_event(score_, note_id) ? note_id : 0;
    return id;
  }

  // The end event at the second point, then the start event at the first; false when the pair
  // could not be made.
  bool link_pair() {
    int32_t end_id = 0;
    scope_.step([&] {
      end_id = insert_span_event(EventKind::TieSlurEnd, slur_.Slur_End_Id, add32(score_.Last_Event_Id, 2));
    });
    if (end_id == 0) return false;
    reg_.Current_Page = slur_.Slur_Start_Page;
    reg_.Current_Stave = slur_.Slur_Start_Stave;
    reg_.Current_Bar = slur_.Slur_Start_Bar;
    reg_.Cursor_Beat = slur_.Slur_Start_Beat;
    reg_.Cursor_Tick = slur_.Slur_Start_Tick;
    int32_t start_id = 0;
    scope_.step([&] { start_id = insert_span_event(EventKind::TieSlurStart, slur_.Slur_Start_Id, end_id); });
    reg_.Cur_Partner = 0;
    // An end left alone names no partner.
    if (ScoreEvent* end = locate_event(score_, end_id)) end->PartnerId = start_id;
    if (start_id == 0) return false;

    // The insertions have ordered the bars: the notes are found again through their ids.
    end_note_ = locate_event(score_, slur_.Slur_End_Id);
    start_note_ = locate_event(score_, slur_.Slur_Start_Id);
    reg_.Current_Slot = end_note_ != nullptr ? score_.Event_Locator(slur_.Slur_End_Id).Slot : 0;
    ctx_.tool.Slur_Start_Slot = start_note_ != nullptr ? score_.Event_Locator(slur_.Slur_Start_Id).Slot : 0;
    if (end_note_ != nullptr && start_note_ != nullptr && is_note(*end_note_) && is_note(*start_note_) &&
        end_note_->Value == start_note_->Value)
      end_note_->Accidental = tied_accidental(start_note_->Accidental, end_note_->Accidental);
    return true;
  }

  // With Shift held: moves both ends to the chord notes before the two notes when both are chord
  // notes of one pitch; false when the pass ends.
  bool next_chord_pair() {
    if (!ctx_.tool.Tuplet_Shift || end_note_ == nullptr || start_note_ == nullptr) return false;
    const EventLocation end_at = score_.Event_Locator(slur_.Slur_End_Id);
    const EventLocation start_at = score_.Event_Locator(slur_.Slur_Start_Id);
    if (end_at.Slot <= 1 || start_at.Slot <= 1) return false;
    reg_.Current_Page = end_at.Page;
    reg_.Current_Stave = end_at.Stave;
    reg_.Current_Bar = end_at.Bar;
    reg_.Current_Slot = end_at.Slot;
    const ScoreEvent& end = score_.event(end_at.Page, end_at.Stave, end_at.Bar, end_at.Slot - 1);
    const ScoreEvent& start = score_.event(start_at.Page, start_at.Stave, start_at.Bar, start_at.Slot - 1);
    // The whole Kind: a highlighted chord note ends the pass.
    if (end.Kind != EventKind::ChordNote || start.Kind != EventKind::ChordNote || end.Value != start.Value)
      return false;
    reg_.Current_Slot = static_cast<int16_t>(end_at.Slot - 1);
    ctx_.tool.Slur_Start_Slot = static_cast<int16_t>(start_at.Slot - 1);
    slur_.Slur_End_Id = end.EventId;
    slur_.Slur_Start_Id = start.EventId;
    slur_.Slur_Start_Page = start_at.Page;
    slur_.Slur_Start_Stave = start_at.Stave;
    slur_.Slur_Start_Bar = start_at.Bar;
    slur_.Slur_Start_Beat = start.Beat;
    slur_.Slur_Start_Tick = start.Ticks;
    slur_.Slur_Start_Y = static_cast<float>(start.StaffY);
    slur_.Slur_Start_X = static_cast<float>(start.GlyphY);
    reg_.Cursor_Beat = end.Beat;
    reg_.Cursor_Tick = end.Ticks;
    reg_.Mouse_Y = static_cast<float>(end.StaffY);
    reg_.Mouse_X = static_cast<float>(end.GlyphY);
    return true;
  }

  EditContext ctx_;
  Registers& reg_;
  RhythmToolState& slur_;
  ScoreTables& score_;
  FailureScope& scope_;
  ScoreEvent* end_note_ = nullptr;
  ScoreEvent* start_note_ = nullptr;
};

void record_first_end(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  RhythmToolState& slur = ctx.rhythm;
  ctx.tool.Slur_Click_State = 1;
  slur.Slur_Start_Page = reg.Current_Page;
  slur.Slur_Start_Stave = reg.Current_Stave;
  slur.Slur_Start_Bar = reg.Current_Bar;
  slur.Slur_Start_Beat = reg.Cursor_Beat;
  slur.Slur_Start_Tick = reg.Cursor_Tick;
  slur.Slur_Start_X = reg.Mouse_X;
  slur.Slur_Start_Y = reg.Mouse_Y;
  slur.Slur_Start_Id = 0;
  skip_failure([&] {
    const ScoreEvent* start = picked_event(ctx);
    if (start == nullptr) return;
    slur.Slur_Start_Id = start->EventId;
    if (reg.Batch_Link_Mode) return;
    slur.Slur_Start_Beat = start->Beat;
    slur.Slur_Start_Tick = start->Ticks;
  });
  if (reg.Batch_Link_Mode) return;
  ctx.ports.show_slur_mark({.picture = reg.Current_Line,
                            .x = reg.Mouse_X + 20.0,
                            .y = reg.Mouse_Y + 50.0,
                            .radius = 15,
                            .start = kMarkStart,
                            .end = kMarkEnd,
                            .aspect = 0.4});
}

}  // namespace

void Notation_Slur(const EditContext& ctx) {
  ToolState& tool = ctx.tool;
  if (tool.Slur_Click_State != 1) {
    record_first_end(ctx);
    return;
  }
  tool.Slur_Click_State = 0;
  FailureScope scope("Notation_Slur");
  const int16_t tool_state = tool.Tool_State;
  const float duration = tool.Duration_Code;
  SlurLink link(ctx, scope);
  scope.step([&] { link.run(); });
  tool.Tool_State = tool_state;
  tool.Duration_Code = duration;
  ui::report_failures(ctx.dialogs, scope);
}

void forget_pending_slur(const EditContext& ctx) {
  ctx.tool.Slur_Click_State = 0;
  ctx.tool.Slur_Start_Slot = 0;
}

}  // namespace vellora
