#include "notation/slur_drawing.h"

#include <cmath>

#include "base/rounding.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// A start whose end lies on a later line runs on to here, the right edge of the stave picture.
constexpr double kRunOnX = 1322;
// A run-in starts half a beat before the first beat of its line.
constexpr int16_t kRunInBeat = 0;
constexpr int32_t kRunInTick = 32;

// The curves of an arc: the ellipse of the two ends, raised at 32 or more apart to 16 above and
// below its centre; an arc of no width keeps a flat ellipse.
constexpr double kArcHeight = 32;
constexpr double kNoWidthAspect = 0.1;

// Angles turn into radians with 22/7 for pi, as single-precision numbers.
double radians(double degrees) { return static_cast<float>(degrees * (22.0 / 7.0) / 180); }

struct Curve {
  double centre_offset;  // from the span event's height
  double start_degrees;
  double end_degrees;
};
// Below the notes the curves pass through the lowest points of their ellipses, above them through
// the highest; the outer curve is the shorter.
constexpr Curve kBelow[] = {{50, 200, 340}, {60, 220, 320}};
constexpr Curve kAbove[] = {{-50, 20, 160}, {-58, 40, 140}};

// The x of a time position of a bar, rounded, in that bar's own time.
double point_x(const NotationContext& ctx, int page, int16_t stave, int16_t bar, int beat, int tick) {
  LayoutRegisters time;
  load_bar_time_signature(time, ctx.score, page, bar);
  Notation_Get_BarOs(ctx, stave, bar);
  Notation_Beat_Width(ctx.layout, time.Time_Sig_Num, time.Time_Sig_Den);
  ctx.draw.Event_X = event_x(ctx.layout, beat, tick);
  return round_half_even(ctx.draw.Event_X);
}

bool is_span(int16_t kind) { return kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd; }

}  // namespace

void Notation_Draw_Slur(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  if (!ctx.Picture1.loaded(reg.Draw_Line)) return;
  const ScoreEvent* partner = locate_event(ctx.score, reg.Draw_Partner);
  if (partner == nullptr || !is_span(partner->kind_code())) return;
  const EventLocation at = ctx.score.Event_Locator(reg.Draw_Partner);
  const int16_t page = reg.Current_Page;
  const int16_t bar = reg.Draw_Bar;
  const int16_t kind = static_cast<int16_t>(reg.Draw_Kind & KindMask);

  const double from_x = point_x(ctx, page, reg.Draw_Stave, bar, reg.Draw_Beat, reg.Draw_Tick);
  const double from_y = reg.Draw_Staff_Y;
  // Bars stand two to a line, odd bars on the left: a later bar starts a new line when it is odd
  // or more than one bar on.
  double to_x = 0;
  if (kind == EventKind::TieSlurStart &&
      ((at.Bar > bar && (at.Bar % 2 == 1 || at.Bar - bar > 1)) || at.Page > page)) {
    to_x = kRunOnX;
  } else if (kind == EventKind::TieSlurEnd &&
             ((bar > at.Bar && (bar % 2 == 1 || bar - at.Bar > 1)) || page > at.Page)) {
    const int16_t line_start = static_cast<int16_t>(bar % 2 == 1 ? bar : bar - 1);
    reg.Draw_Beat = kRunInBeat;
    reg.Draw_Tick = kRunInTick;
    to_x = point_x(ctx, page, reg.Draw_Stave, line_start, kRunInBeat, kRunInTick);
  } else {
    reg.Draw_Beat = partner->Beat;
    reg.Draw_Tick = partner->Ticks;
    to_x = point_x(ctx, at.Page, at.Stave, at.Bar, partner->Beat, partner->Ticks);
  }

  const double dx = to_x - from_x;
  const double centre_x = std::abs(from_x + dx / 2);
  const double radius = std::abs(dx) / 2;
  const double aspect = dx == 0 ? kNoWidthAspect : std::abs(kArcHeight / dx);

  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  KeptGraphics kept(g);
  if ((reg.Draw_Kind & KindHighlight) || (partner->Kind & KindHighlight))
    g.ForeColor = ui::palette_colour(ctx.tool.Highlight_Colour);
  g.ForeColor = part_colour(ctx.settings.Show_Parts, reg.Draw_Flags).value_or(g.ForeColor);
  const bool below = from_y > reg.Pic_Scale_Height / 2.0;
  for (const Curve& curve : below ? kBelow : kAbove)
    g.Circle(centre_x, from_y + curve.centre_offset, radius, g.ForeColor, radians(curve.start_degrees),
             radians(curve.end_degrees), aspect);
}

}  // namespace vellora
