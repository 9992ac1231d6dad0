#include "print/lyric_printing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/failure_scope.h"
#include "notation/drawing_frame.h"
#include "notation/lyric_words.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// Words stand 10 left of their event's x, this far below the row's top.
constexpr double kWordLeftOfEvent = 10;
constexpr double kWordBelowRowTop = 1250;

// Every highlighted kind takes a word too.
bool may_take_word(int16_t kind) { return kind > EventKind::SystemMark || takes_lyric_word(kind); }

class LyricSlots {
 public:
  explicit LyricSlots(const PrintContext& ctx)
      : ctx_(ctx), page_(ctx.reg.Current_Page), stave_(ctx.reg.Draw_Stave), bar_(ctx.reg.Draw_Bar) {
    last_slot_ = std::min<int>(
        {ctx.score.count(page_, stave_, bar_), ctx.score.Max_Events_Per_Bar, ctx.score.Score.upper(3)});
  }

  // The slot of the next event that takes a word, or 0 when the words end here.
  int next() {
    for (; slot_ <= last_slot_; ++slot_) {
      const ScoreEvent& e = ctx_.score.event(page_, stave_, bar_, slot_);
      if (e.Kind == EventKind::Empty) return 0;
      if (!may_take_word(e.Kind) || e.Value == RestValue) continue;
      // One word for each time: the other notes of a chord pass.
      const long long time = e.Beat * 64LL + e.Ticks;
      if (time <= last_time_) continue;
      last_time_ = time;
      return slot_;
    }
    return 0;
  }

  void pass_span(int start_slot) {
    if (const std::optional<int> after =
            slot_after_span_start(ctx_.score, page_, stave_, bar_, start_slot, last_slot_))
      slot_ = *after;
  }

 private:
  const PrintContext& ctx_;
  int page_;
  int stave_;
  int bar_;
  int last_slot_ = 0;
  int slot_ = 1;
  long long last_time_ = 0;
};

}  // namespace

void Notation_Print_Lyrics(const PrintContext& ctx, FailureScope& scope) {
  Registers& reg = ctx.reg;
  LayoutRegisters& layout = ctx.layout;
  std::string lyric;
  if (!scope.step([&] {
        lyric = ctx.score.Lyric_Text(reg.Draw_Stave, ctx.score.absolute_bar(reg.Current_Page, reg.Draw_Bar));
      }))
    return;
  if (lyric.empty()) return;
  // The bar's own geometry: a tie or slur printed before may have measured its partner's bar.
  Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
  if (!scope.step([&] {
        Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den);
        ctx.draw.Tick_Width = 128 / layout.Beat_Width;
      }))
    return;
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  g.Font.name = kPlainFace;
  g.Font.size = ctx.print.Print_Size_Small;
  const double row_top = print_row_top(ctx);
  std::optional<LyricSlots> slots;
  if (!scope.step([&] { slots.emplace(ctx); })) return;
  hand_out_lyric_words(
      lyric, scope, [&](const std::string&) { return slots->next(); },
      [&](int slot, const std::string& word) {
        const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
        ctx.draw.Event_X = event_x(layout, e.Beat, e.Ticks);
        g.CurrentX = ctx.draw.Event_X - kWordLeftOfEvent;
        g.CurrentY = row_top + kWordBelowRowTop;
        g.Print(word);
      },
      [&](int slot) { slots->pass_span(slot); });
}

}  // namespace vellora
