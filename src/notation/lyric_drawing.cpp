#include "notation/lyric_drawing.h"

#include <string>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/lyric_words.h"
#include "notation/notation_context.h"
#include "score/bar_geometry.h"
#include "score/registers.h"

namespace vellora {
namespace {

// On screen a phrase end or an empty word stands under a rest, and every event looked at is left
// in the drawn event.
constexpr LyricRules kScreenLyricRules{
    .bounded_by_count = false, .highlighted_take_words = false, .rests_take_phrase_ends = true};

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
  LyricMatch match(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, kScreenLyricRules, &reg);
  hand_out_lyric_words(
      lyric, scope, [&](std::string& word) { return match.find(word); },
      [&](int slot, const std::string& word) {
        const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
        ctx.draw.Event_X = event_x(layout, e.Beat, e.Ticks);
        g.CurrentX = ctx.draw.Event_X - 10;
        g.CurrentY = kLyricWordsTop;
        g.Print(word);
      },
      [&](int slot) { match.pass_span(slot); });
}

}  // namespace vellora
