#include "notation/tuplet_drawing.h"

#include <optional>

#include "base/failure_scope.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/tuplet_number.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

constexpr double kLineAboveNumber = 40;
constexpr double kHook = 50;
constexpr double kOverhang = 10;  // the bracket reaches this far beyond the first and last notes
constexpr int kUnknownDigitSize = 3;

}  // namespace

void Notation_Draw_Tup(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  if (!ctx.Picture1.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  KeptGraphics kept(g);
  FailureScope scope("Notation_Draw_Tup");
  int count = 0;
  scope.step([&] { count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar); });
  for (int slot = 1; slot <= count; ++slot) {
    scope.step([&] {
      const ScoreEvent& mark = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
      if (mark.kind_code() != EventKind::Tuplet) return;
      Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
      const double beat_width =
          Notation_Beat_Width(ctx.layout, ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
      const double x0 = ctx.draw.Event_X = event_x(ctx.layout, mark.Beat, mark.Ticks);
      const double y = mark.StaffY - kLineAboveNumber;
      const bool above = tuplet_mark_above(mark.GlyphChar);
      reg.Draw_Glyph = tuplet_digit_glyph(mark.GlyphChar);
      const std::optional<int> span = tuplet_span_ticks(mark.Duration);
      if (!span) return;
      const double w = *span * beat_width / 64;
      const double n = tuplet_size(mark.GlyphChar).value_or(kUnknownDigitSize);
      // The members stand d apart; the number stands at the group's centre c, in a gap d / 2 wide.
      const double d = w / n;
      const double last = w - d;
      const double c = last / 2;
      const double half_gap = d / 4;
      g.ForeColor = mark.Kind & KindHighlight ? ui::palette_colour(ctx.tool.Highlight_Colour) : kept.colour();
      const double left = x0 - kOverhang;
      const double right = x0 + last + kOverhang;
      const double hook_end = above ? y + kHook : y - kHook;
      g.Line(left, y, x0 + c - half_gap, y);
      g.Line(x0 + c + half_gap, y, right, y);
      g.Line(left, y, left, hook_end);
      g.Line(right, y, right, hook_end);
    });
  }
  g.ForeColor = kept.colour();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
