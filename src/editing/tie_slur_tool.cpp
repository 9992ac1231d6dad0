#include "editing/tie_slur_tool.h"

#include <optional>

#include "base/failure_scope.h"
#include "editing/edit_context.h"
#include "editing/note_tools.h"
#include "editing/tie_slur_link.h"
#include "score/score_tables.h"

namespace vellora {
namespace {

// The mark at a pending first end: an arc under the point, from 200 to 340 degrees.
constexpr double kPi = 22.0 / 7.0;
constexpr double kMarkStart = 200 * kPi / 180;
constexpr double kMarkEnd = 340 * kPi / 180;

// The event picked at the click (Current_Slot), when there is one.
const ScoreEvent* picked_event(const EditContext& ctx) {
  return selected_event(ctx.score, ctx.reg, ctx.reg.Current_Stave, ctx.reg.Current_Bar);
}

class SlurLink {
 public:
  SlurLink(const EditContext& ctx, EntryPoint& at, FailureScope& scope)
      : ctx_(ctx), reg_(ctx.reg), at_(at), slur_(ctx.rhythm), score_(ctx.score), scope_(scope) {}

  // Links the pending first end with the point clicked and `at`, then the chord notes before the two
  // notes while the chord pass goes on. The click puts the cursor on the picked note's time; after
  // the links it stands on the page clicked (that of the last chord note linked), where the
  // insertions left it otherwise, and at the stave and bar of a chord note that ends the pass.
  void run() {
    const ScoreEvent* end = picked_event(ctx_);
    slur_.Slur_End_Id = end != nullptr ? end->EventId : 0;
    if (end != nullptr) {
      reg_.pending.Beat = end->Beat;
      reg_.pending.Ticks = end->Ticks;
    }
    end_ = {reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, reg_.pending.Beat, reg_.pending.Ticks};
    if (end_ == first_end()) return;
    while (link_pair() && next_chord_pair()) {
    }
    reg_.Current_Page = end_.page;
    if (pass_ended_at_) {
      reg_.Current_Stave = pass_ended_at_->Stave;
      reg_.Current_Bar = pass_ended_at_->Bar;
    }
    ctx_.ports.redraw_page();
  }

 private:
  SpanPlace first_end() const {
    return {slur_.Slur_Start_Page, slur_.Slur_Start_Stave, slur_.Slur_Start_Bar, slur_.Slur_Start_Beat,
            slur_.Slur_Start_Tick};
  }

  // Links the first end with the second; false when the pair could not be made.
  // The selection goes to the second note, the first note's slot is kept for the chord pass.
  bool link_pair() {
    // The two ends may lie on other pages than the one the undo snapshot holds: Undo puts back
    // whatever the insertions moved there.
    keep_page_for_undo(score_, first_end().page);
    keep_page_for_undo(score_, end_.page);
    const TieSlurPair pair = link_tie_slur(ctx_,
                                           TieSlurEnds{.start = first_end(),
                                                       .end = end_,
                                                       .start_note = slur_.Slur_Start_Id,
                                                       .end_note = slur_.Slur_End_Id,
                                                       .start_x = slur_.Slur_Start_X,
                                                       .start_y = slur_.Slur_Start_Y,
                                                       .end_x = at_.x,
                                                       .part = ctx_.tool.Current_Part,
                                                       .button = at_.button},
                                           scope_);
    if (pair.end_id == 0 || pair.start_id == 0) return false;
    end_note_ = locate_event(score_, slur_.Slur_End_Id);
    start_note_ = locate_event(score_, slur_.Slur_Start_Id);
    reg_.Current_Slot = end_note_ != nullptr ? score_.Event_Locator(slur_.Slur_End_Id).Slot : 0;
    ctx_.tool.Slur_Start_Slot = start_note_ != nullptr ? score_.Event_Locator(slur_.Slur_Start_Id).Slot : 0;
    return true;
  }

  // With Shift held: moves both ends to the chord notes before the two notes when both are chord
  // notes of one pitch; false when the pass ends.
  bool next_chord_pair() {
    if (!ctx_.tool.Tuplet_Shift || end_note_ == nullptr || start_note_ == nullptr) return false;
    const EventLocation end_at = score_.Event_Locator(slur_.Slur_End_Id);
    const EventLocation start_at = score_.Event_Locator(slur_.Slur_Start_Id);
    if (end_at.Slot <= 1 || start_at.Slot <= 1) return false;
    reg_.Current_Slot = end_at.Slot;
    const ScoreEvent& end = score_.event(end_at.Page, end_at.Stave, end_at.Bar, end_at.Slot - 1);
    const ScoreEvent& start = score_.event(start_at.Page, start_at.Stave, start_at.Bar, start_at.Slot - 1);
    // The whole Kind: a highlighted chord note ends the pass.
    if (end.Kind != EventKind::ChordNote || start.Kind != EventKind::ChordNote || end.Value != start.Value) {
      pass_ended_at_ = end_at;
      return false;
    }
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
    end_ = {end_at.Page, end_at.Stave, end_at.Bar, end.Beat, end.Ticks};
    at_.y = static_cast<float>(end.StaffY);
    at_.x = static_cast<float>(end.GlyphY);
    return true;
  }

  EditContext ctx_;
  Registers& reg_;
  EntryPoint& at_;
  RhythmToolState& slur_;
  ScoreTables& score_;
  FailureScope& scope_;
  ScoreEvent* end_note_ = nullptr;
  ScoreEvent* start_note_ = nullptr;
  // The second end of the pair being linked.
  SpanPlace end_;
  // The second note's place when a chord note beside it ends the chord pass.
  std::optional<EventLocation> pass_ended_at_;
};

void record_first_end(const EditContext& ctx, const EntryPoint& at) {
  Registers& reg = ctx.reg;
  RhythmToolState& slur = ctx.rhythm;
  ctx.tool.Slur_Click_State = 1;
  slur.Slur_Start_Page = reg.Current_Page;
  slur.Slur_Start_Stave = reg.Current_Stave;
  slur.Slur_Start_Bar = reg.Current_Bar;
  slur.Slur_Start_Beat = reg.pending.Beat;
  slur.Slur_Start_Tick = reg.pending.Ticks;
  slur.Slur_Start_X = at.x;
  slur.Slur_Start_Y = at.y;
  slur.Slur_Start_Id = 0;
  skip_failure([&] {
    const ScoreEvent* start = picked_event(ctx);
    if (start == nullptr) return;
    slur.Slur_Start_Id = start->EventId;
    slur.Slur_Start_Beat = start->Beat;
    slur.Slur_Start_Tick = start->Ticks;
  });
  ctx.ports.show_slur_mark({.picture = reg.Current_Line,
                            .x = at.x + 20.0,
                            .y = at.y + 50.0,
                            .radius = 15,
                            .start = kMarkStart,
                            .end = kMarkEnd,
                            .aspect = 0.4});
}

}  // namespace

void Notation_Slur(const EditContext& ctx, EntryPoint& at) {
  ToolState& tool = ctx.tool;
  if (tool.Slur_Click_State != 1) {
    record_first_end(ctx, at);
    return;
  }
  tool.Slur_Click_State = 0;
  FailureScope scope("Notation_Slur");
  SlurLink link(ctx, at, scope);
  scope.step([&] { link.run(); });
  ui::report_failures(ctx.dialogs, scope);
}

void forget_pending_slur(ToolState& tool) {
  tool.Slur_Click_State = 0;
  tool.Slur_Start_Slot = 0;
}

}  // namespace vellora
