#include "notation/lyric_drawing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/lyric_words.h"
#include "notation/notation_context.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

class LyricMatch {
 public:
  explicit LyricMatch(const NotationContext& ctx)
      : ctx_(ctx),
        reg_(ctx.reg),
        page_(ctx.reg.Current_Page),
        stave_(ctx.reg.Draw_Stave),
        bar_(ctx.reg.Draw_Bar) {
    last_slot_ = std::min<int>(ctx.score.Max_Events_Per_Bar, ctx.score.Score.upper(3));
  }

  // The slot of the event that takes `word` (a lone phrase end gets its blank), or 0 when the
  // words end here.
  int find(std::string& word) {
    for (; slot_ <= last_slot_; ++slot_) {
      const ScoreEvent& e = ctx_.score.event(page_, stave_, bar_, slot_);
      reg_.Draw_Kind = e.Kind;
      const int kind = e.kind_code();
      if (kind == EventKind::Empty) return 0;
      if (!takes_lyric_word(kind)) continue;
      if (word == "\\") word = "\\ ";
      reg_.Draw_Value = e.Value;
      // A rest takes only a phrase end or an empty word.
      if (e.Value == RestValue && word != "\\ " && word != " ") continue;
      reg_.Draw_Beat = e.Beat;
      reg_.Draw_Tick = e.Ticks;
      // One word for each time: the other notes of a chord pass.
      const long long key = e.Beat * 64LL + e.Ticks;
      if (key <= last_key_) continue;
      last_key_ = key;
      return slot_;
    }
    return 0;
  }

  // After a word on a tie or slur start the next word goes past its end: two slots past it when
  // the end lies in this bar, on after the start when it lies in another bar.
  void pass_span(int start_slot) {
    const std::optional<int> next =
        slot_after_span_start(ctx_.score, page_, stave_, bar_, start_slot, last_slot_);
    if (!next) return;
    reg_.Draw_Partner = ctx_.score.event(page_, stave_, bar_, start_slot).PartnerId;
    slot_ = *next;
  }

 private:
  const NotationContext& ctx_;
  Registers& reg_;
  int page_;
  int stave_;
  int bar_;
  int last_slot_ = 0;
  int slot_ = 1;
  long long last_key_ = 0;
};

}  // namespace

void Notation_Draw_Lyrics(const NotationContext& ctx, FailureScope& scope) {
  Registers& reg = ctx.reg;
  LayoutRegisters& layout = ctx.layout;
  Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
  // The words stand under this bar's notes whatever bar was measured last.
  scope.step([&] { Notation_Beat_Width(layout, layout.Time_Sig_Num, layout.Time_Sig_Den); });
  std::string lyric;
  if (!scope.step([&] {
        lyric = ctx.score.Lyric_Text(reg.Draw_Stave, ctx.score.absolute_bar(reg.Current_Page, reg.Draw_Bar));
      }))
    return;
  if (lyric.empty()) return;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  const DrawingFrame frame(g);
  g.Font.name = kPlainFace;
  g.Font.size = int_floor(ctx.settings.Pic_Height / 12.0);
  LyricMatch match(ctx);
  hand_out_lyric_words(
      lyric, scope, [&](std::string& word) { return match.find(word); },
      [&](int slot, const std::string& word) {
        const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
        ctx.draw.Event_X = event_x(layout, e.Beat, e.Ticks);
        g.CurrentX = ctx.draw.Event_X - 10;
        g.CurrentY = 1220;
        g.Print(word);
      },
      [&](int slot) { match.pass_span(slot); });
}

}  // namespace vellora
