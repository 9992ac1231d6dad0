#include "editing/event_deletion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "editing/block_selection.h"
#include "editing/edit_context.h"
#include "editing/moved_note_chords.h"
#include "editing/score_rebuild.h"
#include "editing/undoable_edit.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/bar_ordering.h"
#include "score/cursor_stave.h"
#include "score/event_fitting.h"
#include "score/score_tables.h"
#include "score/time_in_bar.h"

namespace vellora {
namespace {

// Whether the event a span names as its partner is the other end of a span of its sort: a
// damaged file can give a tie the id of a clef or a note, which is no end of it and stays.
bool ends_the_same_span_sort(int16_t kind, int16_t partner_kind) {
  return (is_hairpin(kind) && is_hairpin(partner_kind)) ||
         (is_tie_or_slur(kind) && is_tie_or_slur(partner_kind));
}

// What one pass of the deletion found out, for the end of the operation.
struct DeletedEvent {
  int16_t kind = 0;
  int16_t stave = 0;
  int32_t glyph = 0;
  bool measure_numbers_change = false;
};

class Deletion {
 public:
  Deletion(const EditContext& ctx, FailureScope& scope)
      : ctx_(ctx), s_(ctx.score), reg_(ctx.reg), scope_(scope) {}

  // Deletes the event at Current_Slot of (Current_Page, Current_Stave, Current_Bar), then chooses
  // its partner as the next event to delete (Current_Slot 0 when there is none).
  DeletedEvent pass() {
    const int16_t page = reg_.Current_Page;
    const int16_t stave = reg_.Current_Stave;
    const int16_t bar = reg_.Current_Bar;
    const int slot = reg_.Current_Slot;
    reg_.Current_Slot = 0;
    DeletedEvent deleted;
    int count = s_.count(page, stave, bar);
    if (slot < 1 || slot > count) return deleted;
    ScoreEvent& e = s_.event(page, stave, bar, slot);
    reg_.pending.Beat = e.Beat;
    reg_.pending.Ticks = e.Ticks;
    const TimeInBar at{e.Beat, e.Ticks};
    reg_.drawn.Value = e.Value;
    reg_.drawn.PartnerId = e.PartnerId;
    deleted.kind = e.kind_code();
    deleted.stave = stave;
    deleted.glyph = e.GlyphChar;
    const int16_t kind = deleted.kind;
    const float duration = e.Duration;
    const int32_t id = e.EventId;

    // The chord note before a deleted base note becomes the base, and the chord keeps its time.
    bool base_taken_over = false;
    if (slot > 1 && (kind == EventKind::Note || kind == EventKind::AddedNote)) {
      ScoreEvent& before = s_.event(page, stave, bar, slot - 1);
      if (before.kind_code() == EventKind::ChordNote) {
        before.Kind = kind;
        base_taken_over = true;
      }
    }
    const bool retimes = (kind == EventKind::Note || kind == EventKind::Rest) && !base_taken_over;
    std::optional<double> length;
    if (retimes) {
      scope_.step([&] {
        Notation_Get_BarOs(ctx_, stave, bar);
        Notation_Beat_Width(ctx_.layout, ctx_.layout.Time_Sig_Num, ctx_.layout.Time_Sig_Den);
        length = length_in_ticks(ctx_, duration);
      });
    }
    scope_.step([&] {
      if (kind == EventKind::Expression && stave == 0 && s_.Text_Strings(deleted.glyph).starts_with('@'))
        deleted.measure_numbers_change = true;
    });

    // Close the gap; the locator follows every moved event.
    for (int i = slot; i < count; ++i) {
      const ScoreEvent& moved = s_.event(page, stave, bar, i) = s_.event(page, stave, bar, i + 1);
      scope_.step([&] {
        if (moved.EventId > s_.Event_Locator.upper()) s_.Event_Locator.redim_preserve({moved.EventId});
        s_.Event_Locator(moved.EventId).Slot = static_cast<int16_t>(i);
      });
    }
    scope_.step([&] { s_.Event_Locator(id) = EventLocation{}; });
    s_.event(page, stave, bar, count) = ScoreEvent{};
    if (count > 0) --count;
    s_.count(page, stave, bar) = static_cast<int16_t>(count);
    if (kind != EventKind::SpanContinuation) marks_score_ = true;

    // The chord the deleted note leaves is ordered again; its notes keep their lengths, whatever the
    // edit mode and the length in hand.
    scope_.step([&] { order_chords_at(ctx_, at); });
    if (length) retime_after(page, stave, bar, slot, count, *length);

    if (is_hairpin(kind) && reg_.drawn.PartnerId == 0 && reg_.drawn.Value == HairpinFirstPoint)
      scope_.step([&] { choose_hairpin_end(page, stave, bar); });
    const bool spans = is_hairpin(kind) || is_tie_or_slur(kind);
    if (reg_.drawn.PartnerId > 0 && spans) scope_.step([&] { choose_partner(reg_.drawn.PartnerId, kind); });
    return deleted;
  }

  // A note moved back onto the time of a chord of its part joins it as a load orders the bar (left
  // beside it, an added note would load back as a chord note), and the notes it left at its old
  // time are ordered as a load orders them. Each time is ordered again once, its notes keeping
  // their lengths.
  void order_chords_where_notes_moved() {
    std::vector<BarTime> times;
    for (const MovedBack& moved : moved_back_) {
      const ScoreEvent* landed = locate_event(s_, moved.id);
      if (landed == nullptr) continue;
      times.push_back({moved.page, moved.stave, moved.bar, moved.at});
      times.push_back({moved.page, moved.stave, moved.bar, TimeInBar{landed->Beat, landed->Ticks}});
    }
    order_chords_at_times(ctx_, times);
  }

  bool marks_score() const { return marks_score_; }
  // Whether a deletion moved later notes back, perhaps into other beats than the cursor's.
  bool retimed() const { return retimed_; }

  // The notes moved back stand under the clefs at their new times: one moved back past a clef
  // change is spelled and placed again under the clef before it, as a load places it. Each is found
  // by its id, wherever the ordering of the bar has put it since.
  void place_notes_moved_back() {
    for (const MovedBack& moved : moved_back_) {
      const int count = s_.count(moved.page, moved.stave, moved.bar);
      for (int slot = 1; slot <= count; ++slot) {
        if (s_.event(moved.page, moved.stave, moved.bar, slot).EventId != moved.id) continue;
        place_notes_moved_across_clefs(ctx_, moved.page, moved.stave, moved.bar,
                                       {NoteMove{static_cast<int16_t>(slot), moved.at.beat, moved.at.tick}});
        break;
      }
    }
  }

 private:
  // The notes, rests and tuplet marks that followed the deleted note or rest (slots from..count)
  // move back by its length, as an insertion moves them on.
  void retime_after(int page, int stave, int bar, int from, int count, double length) {
    for (int j = from; j <= count; ++j) {
      scope_.step([&] {
        ScoreEvent& later = s_.event(page, stave, bar, j);
        reg_.pending.Kind = later.Kind;
        if (!moves_with_durations(s_, page, stave, bar, j, count)) return;
        retimed_ = true;
        if (later.EventId != 0)
          moved_back_.push_back({static_cast<int16_t>(page), static_cast<int16_t>(stave),
                                 static_cast<int16_t>(bar), later.EventId,
                                 TimeInBar{later.Beat, later.Ticks}});
        const double u = 64.0 * later.Beat + later.Ticks - length;
        double beat = int_floor(u / 64);
        double tick = round_half_even(u - 64 * beat);
        if (tick == 64) {
          tick = 0;
          ++beat;
        }
        // Nothing moves before the start of the bar.
        if (beat < 1) beat = 1, tick = 0;
        later.Beat = to_i16(beat);
        later.Ticks = to_i32(tick);
        reg_.pending.Beat = later.Beat;
        reg_.pending.Ticks = later.Ticks;
      });
    }
  }

  // A hairpin start recorded without its end: the first end marker in this bar or a later bar of
  // the page on the same stave.
  void choose_hairpin_end(int page, int stave, int bar) {
    const int last_bar = 2 * s_.Systems_Per_Page();
    for (int b = bar; b <= last_bar; ++b) {
      const int count = s_.count(page, stave, b);
      for (int i = 1; i <= count; ++i) {
        const ScoreEvent& e = s_.event(page, stave, b, i);
        if (is_hairpin(e.Kind) && e.Value == HairpinSecondPoint) {
          reg_.Current_Bar = static_cast<int16_t>(b);
          reg_.Current_Slot = static_cast<int16_t>(i);
          return;
        }
      }
    }
  }

  // The other end of a tie, slur or hairpin of the deleted `kind`, wherever it lies. On another
  // page than the undo snapshot's, that page joins the snapshot before the end is deleted: Undo
  // puts it back too.
  void choose_partner(int32_t partner, int16_t kind) {
    const ScoreEvent* other = locate_event(s_, partner);
    if (other == nullptr || !ends_the_same_span_sort(kind, other->kind_code())) return;
    const EventLocation& at = s_.Event_Locator(partner);
    keep_page_for_undo(s_, at.Page);
    reg_.Current_Page = at.Page;
    reg_.Current_Stave = at.Stave;
    reg_.Current_Bar = at.Bar;
    reg_.Current_Slot = at.Slot;
  }

  EditContext ctx_;
  ScoreTables& s_;
  Registers& reg_;
  FailureScope& scope_;
  // A note moved back, by its id, with the time its head was placed at.
  struct MovedBack {
    int16_t page, stave, bar;
    int32_t id;
    TimeInBar at;
  };

  bool marks_score_ = false;
  bool retimed_ = false;
  std::vector<MovedBack> moved_back_;
};

}  // namespace

void Notation_DelNote(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  if (reg.Current_Slot == 0) return;
  FailureScope scope("Notation_DelNote");
  const int16_t page = reg.Current_Page;
  const int16_t stave = reg.Current_Stave;
  const int16_t bar = reg.Current_Bar;
  DeletedEvent last;
  Deletion deletion(ctx, scope);
  // A slot outside the bar's events names no event: nothing is deleted.
  const bool found = scope.step([&] {
    set_cursor_stave(ctx.score, ctx.reg);
    if (reg.Current_Slot < 1 || reg.Current_Slot > ctx.score.count(page, reg.Current_Stave, bar))
      reg.Current_Slot = 0;
  });
  if (!found) reg.Current_Slot = 0;
  if (reg.Current_Slot == 0) {
    reg.Current_Stave = stave;
    ui::report_failures(ctx.dialogs, scope);
    return;
  }
  bool measure_numbers_change = false;
  // Each pass deletes one event, so the chain of partners ends.
  while (reg.Current_Slot > 0) {
    if (!scope.step([&] { last = deletion.pass(); })) break;
    measure_numbers_change = measure_numbers_change || last.measure_numbers_change;
  }
  reg.Current_Slot = 0;
  reg.Current_Page = page;
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
  if (deletion.marks_score()) reg.Score_Changed = true;
  scope.step([&] { deletion.place_notes_moved_back(); });
  scope.step([&] { deletion.order_chords_where_notes_moved(); });

  // Notes moved back can cross a beat, and they are of every part: then every part of every beat
  // of the bar is grouped again, as a load groups it, so that the score saved is the score loaded.
  // The grouping reads the bar in time order, which the notes moved back have left.
  if (ctx.settings.Auto_Beam && deletion.retimed()) {
    Notation_ReOrder(ctx, reg.Current_Stave, reg.Current_Bar);
    scope.step([&] { auto_beam_bar_every_part(ctx); });
  } else if (ctx.settings.Auto_Beam) {
    scope.step([&] { Notation_Auto_Beam(ctx, ctx.tool.Current_Part); });
  }
  // A clef change taken out changes the clef in force after it, on its own stave.
  if (last.kind == EventKind::ClefChange) take_stave_into_rebuild(reg, last.stave);
  if (last.kind == EventKind::ClefChange || measure_numbers_change)
    scope.step([&] { Notation_Rebuild_Score(ctx); });
  reg.Current_Page = page;
  reg.Current_Stave = stave;
  reg.Current_Bar = bar;
  ctx.ports.redraw_page();

  if (last.kind == EventKind::Expression || last.kind == EventKind::Fingering ||
      last.kind == EventKind::RehearsalMark)
    scope.step([&] { ctx.score.Text_Strings(last.glyph) = ""; });
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Del_Block(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Del_Block");
  UndoableEdit edit(ctx);
  std::optional<BlockSelection> block;
  scope.step([&] { block = BlockSelection::of_current_bar(ctx); });
  if (block) {
    const int16_t page = reg.Current_Page;
    const int16_t stave = reg.Current_Stave;
    const int16_t bar = reg.Current_Bar;
    const int16_t line = reg.Current_Line;
    int count = 0;
    scope.step([&] { count = ctx.score.count(page, stave, bar); });
    for (int i = count; i >= 1; --i) {
      scope.step([&] {
        // A partner deleted from this bar may have left fewer slots than the loop expects.
        if (i > ctx.score.count(page, stave, bar)) return;
        const ScoreEvent& e = ctx.score.event(page, stave, bar, i);
        if (!in_block(e.Kind, BlockAction::Delete) || !block->contains(e)) return;
        reg.Current_Line = stave;
        reg.Current_Slot = static_cast<int16_t>(i);
        Notation_DelNote(ctx);
      });
    }
    reg.Current_Line = line;
    scope.step([&] { block->clear(); });
  }
  edit.finish();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
