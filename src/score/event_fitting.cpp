#include "score/event_fitting.h"

#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "score/bar_geometry.h"
#include "score/cursor_stave.h"

namespace vellora {
namespace {

// Notes, rests and tuplet spans take up time in the bar; tuplet members are inside their span.
// The highlight bit marks the event under the cursor, which takes up time like any other.
bool is_duration_event(const ScoreEvent& e) {
  const int16_t kind = e.kind_code();
  return (kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Tuplet) &&
         (e.Flags & EventFlags::TupletMember) == 0;
}

// A beat position (1 = the bar's start) as beat and 64th; a 64th that rounds up to 64 is the next
// beat, so no event ever holds a 64th outside 0..63.
void split_position(double position, int16_t& beat, int32_t& tick) {
  const double whole = int_floor(position);
  long long b = static_cast<long long>(whole);
  long long t = static_cast<long long>(round_half_even(64 * (position - whole)));
  if (t == 64) {
    t = 0;
    ++b;
  }
  beat = to_i16(b);
  tick = to_i32(t);
}

class BarFitting {
 public:
  BarFitting(const EventFittingContext& ctx, float& entry_x, FailureScope& scope)
      : ctx_(ctx), reg_(ctx.reg), layout_(ctx.layout), entry_x_(entry_x), scope_(scope) {}

  void run() {
    // Half the bar's width: what a full bar of durations measures.
    int16_t capacity = 0;
    const bool measured = scope_.step([&] {
      Notation_Get_BarOs(ctx_, reg_.Current_Stave, reg_.Current_Bar);
      Notation_Beat_Width(layout_, layout_.Time_Sig_Num, layout_.Time_Sig_Den);
      capacity = to_i16(Notation_Beats_Per_Bar(layout_) * layout_.Beat_Width * 2 / 4);
    });
    scope_.step([&] { set_cursor_stave(ctx_.score, ctx_.reg); });
    const bool bar_found = scope_.step(
        [&] { count_ = ctx_.score.count(reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar); });
    // Without the bar's beat width or its events nothing can be placed.
    if (!measured || !bar_found) return;
    double fill = 0;
    scope_.step([&] { fill = fill_before(count_); });

    const bool note_or_rest = reg_.pending.Kind == EventKind::Note || reg_.pending.Kind == EventKind::Rest;
    if (note_or_rest) {
      scope_.step([&] {
        if (int_floor(fill + length_of(ctx_, ctx_.tool.Duration_Code)) > capacity) {
          ctx_.dialogs.beep();
          reg_.pending.Kind = EventKind::Overflow;
        }
      });
    }
    double reference_x = 0;
    scope_.step(
        [&] { reference_x = reg_.pending.Kind == EventKind::Clef ? entry_x_ : last_event_start(fill); });
    // An overflow event keeps the click's position and moves nothing.
    if (reg_.pending.Kind == EventKind::Overflow) return;
    if (note_or_rest)
      scope_.step(
          [&] { split_position(1 + 2 * fill / layout_.Beat_Width, reg_.pending.Beat, reg_.pending.Ticks); });
    const int note_area_left = layout_.Bar_Left + layout_.Bar_Left_Room;
    if (entry_x_ < note_area_left) entry_x_ = static_cast<float>(note_area_left - 1);
    if (entry_x_ <= reference_x && count_ > 1) insert(note_or_rest);
  }

 private:
  ScoreEvent& at(int slot) {
    return ctx_.score.event(reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, slot);
  }

  // The time taken by the duration events of slots 1..end-1.
  double fill_before(int end) {
    double fill = 0;
    for (int i = 1; i < end; ++i)
      if (is_duration_event(at(i))) fill += length_of(ctx_, at(i).Duration);
    return fill;
  }

  // Where the bar's last event starts when its durations lie end to end. An event that takes no
  // time starts where the durations end, whatever its Duration field holds (a clef's or a time
  // signature's is no duration).
  double last_event_start(double fill) {
    double last = 0;
    if (count_ > 1 && is_duration_event(at(count_ - 1))) last = length_of(ctx_, at(count_ - 1).Duration);
    return layout_.Bar_Left + layout_.Bar_Left_Room + 2 * fill - 2 * last;
  }

  double event_x(const ScoreEvent& e) const { return vellora::event_x(layout_, e.Beat, e.Ticks); }

  // Opens slot s for the new event: the first event drawn right of the click, or the bar's last
  // event when none is. A note or rest starts where the durations before that slot end.
  void insert(bool note_or_rest) {
    int16_t s = static_cast<int16_t>(count_ - 1);
    scope_.step([&] {
      for (int i = 1; i < count_; ++i) {
        if (event_x(at(i)) > entry_x_) {
          s = static_cast<int16_t>(i);
          break;
        }
      }
    });
    double fill = 0;
    scope_.step([&] { fill = fill_before(s); });
    // The new event's length in 64ths of a beat (fractional in compound time).
    double shift = 0;
    scope_.step([&] { shift = length_in_ticks(ctx_, ctx_.tool.Duration_Code); });
    // Decided on the bar as it stands before anything moves.
    std::vector<bool> retime(static_cast<size_t>(count_), false);
    scope_.step([&] {
      for (int l = s; l < count_; ++l)
        retime[static_cast<size_t>(l)] = moves_with_durations(
            ctx_.score, reg_.Current_Page, reg_.Current_Stave, reg_.Current_Bar, l, count_ - 1);
    });
    for (int l = count_ - 1; l >= s; --l) {
      if (!scope_.step([&] { at(l + 1) = at(l); })) continue;
      if (retime[static_cast<size_t>(l)]) {
        scope_.step([&] {
          ScoreEvent& moved = at(l + 1);
          split_position((64.0 * moved.Beat + moved.Ticks + shift) / 64, moved.Beat, moved.Ticks);
        });
      }
    }
    if (note_or_rest) {
      scope_.step([&] {
        const double position = round_half_even(100 * (1 + 2 * fill / layout_.Beat_Width)) / 100;
        split_position(position, reg_.pending.Beat, reg_.pending.Ticks);
      });
    }
    reg_.Cur_Bar_Count = s;
  }

  EventFittingContext ctx_;
  Registers& reg_;
  LayoutRegisters& layout_;
  float& entry_x_;
  FailureScope& scope_;
  int count_ = 0;
};

}  // namespace

bool moves_with_durations(const ScoreTables& score, int page, int stave, int bar, int slot, int last) {
  const int16_t kind = score.event(page, stave, bar, slot).kind_code();
  // A tuplet mark moves with the notes of its group, or its bracket would be left behind.
  if (kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Tuplet) return true;
  if (kind != EventKind::ChordNote) return false;
  for (int j = slot + 1; j <= last; ++j) {
    const int16_t next = score.event(page, stave, bar, j).kind_code();
    if (next != EventKind::ChordNote) return next == EventKind::Note;
  }
  return true;
}

void Correct_Event_Position(const EventFittingContext& ctx, float& entry_x) {
  FailureScope scope("Correct_Event_Position");
  BarFitting(ctx, entry_x, scope).run();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
