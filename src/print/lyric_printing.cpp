#include "print/lyric_printing.h"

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

// On paper rests take no word, every highlighted event takes one, and the bar's own event count
// ends the search.
constexpr LyricRules kPaperLyricRules{
    .bounded_by_count = true, .highlighted_take_words = true, .rests_take_phrase_ends = false};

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
  std::optional<LyricMatch> match;
  if (!scope.step([&] {
        match.emplace(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, kPaperLyricRules);
      }))
    return;
  hand_out_lyric_words(
      lyric, scope, [&](std::string& word) { return match->find(word); },
      [&](int slot, const std::string& word) {
        const ScoreEvent& e = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
        ctx.draw.Event_X = event_x(layout, e.Beat, e.Ticks);
        g.CurrentX = ctx.draw.Event_X - kWordLeftOfEvent;
        g.CurrentY = row_top + kWordBelowRowTop;
        g.Print(word);
      },
      [&](int slot) { match->pass_span(slot); });
}

}  // namespace vellora
