#include "notation/slur_arcs.h"

#include <cmath>

#include "base/rounding.h"
#include "notation/notation_context.h"
#include "notation/stave_row_edges.h"
#include "score/bar_geometry.h"
#include "score/model_context.h"

namespace vellora {
namespace {

// A start whose end lies on a later row runs on to the end of its stave's lines: beyond them there
// is no stave to hold it.
constexpr double kRunOnX = kStaveRight;
// A run-in starts half a beat before the first beat of its row.
constexpr int16_t kRunInBeat = 0;
constexpr int32_t kRunInTick = 32;

// The curves of an arc: the ellipse of the two ends, raised at 32 or more apart to 16 above and
// below its centre; an arc of no width keeps a flat ellipse.
constexpr double kArcHeight = 32;
constexpr double kNoWidthAspect = 0.1;

// Angles turn into radians with 22/7 for pi, as single-precision numbers.
double radians(double degrees) { return static_cast<float>(degrees * (22.0 / 7.0) / 180); }

// The x of a time position of a bar, rounded, in that bar's own time.
double point_x(const SlurSpanContext& ctx, NotationRegisters& draw, int page, int16_t stave, int16_t bar,
               int beat, int tick) {
  LayoutRegisters time;
  load_bar_time_signature(time, ctx.score, page, bar);
  Notation_Get_BarOs(ctx, stave, bar);
  Notation_Beat_Width(ctx.layout, time.Time_Sig_Num, time.Time_Sig_Den);
  draw.Event_X = event_x(ctx.layout, beat, tick);
  return round_half_even(draw.Event_X);
}

}  // namespace

std::optional<SlurSpan> slur_span(const SlurSpanContext& ctx, NotationRegisters& draw,
                                  ScoreEvent& span_event) {
  const Registers& reg = ctx.reg;
  const ScoreEvent* partner = locate_event(ctx.score, span_event.PartnerId);
  if (partner == nullptr || !is_tie_or_slur(partner->kind_code())) return std::nullopt;
  const EventLocation at = ctx.score.Event_Locator(span_event.PartnerId);
  const int16_t page = reg.Current_Page;
  const int16_t bar = reg.Draw_Bar;
  const int16_t kind = span_event.kind_code();

  SlurSpan span{};
  span.from_x = point_x(ctx, draw, page, reg.Draw_Stave, bar, span_event.Beat, span_event.Ticks);
  // Bars stand two to a row, odd bars on the left: a later bar starts a new row when it is odd
  // or more than one bar on.
  if (kind == EventKind::TieSlurStart &&
      ((at.Bar > bar && (at.Bar % 2 == 1 || at.Bar - bar > 1)) || at.Page > page)) {
    span.to_x = kRunOnX;
  } else if (kind == EventKind::TieSlurEnd &&
             ((bar > at.Bar && (bar % 2 == 1 || bar - at.Bar > 1)) || page > at.Page)) {
    const int16_t row_start = static_cast<int16_t>(bar % 2 == 1 ? bar : bar - 1);
    span_event.Beat = kRunInBeat;
    span_event.Ticks = kRunInTick;
    span.to_x = point_x(ctx, draw, page, reg.Draw_Stave, row_start, kRunInBeat, kRunInTick);
  } else {
    span_event.Beat = partner->Beat;
    span_event.Ticks = partner->Ticks;
    span.to_x = point_x(ctx, draw, at.Page, at.Stave, at.Bar, partner->Beat, partner->Ticks);
  }
  return span;
}

void draw_slur_curves(ui::Graphics& g, const SlurSpan& span, double y, double middle, double row_top,
                      const SlurCurves& curves) {
  const double dx = span.to_x - span.from_x;
  const double centre_x = std::abs(span.from_x + dx / 2);
  const double radius = std::abs(dx) / 2;
  const double aspect = dx == 0 ? kNoWidthAspect : std::abs(kArcHeight / dx);
  for (const SlurCurve& curve : y > middle ? curves.below : curves.above)
    g.Circle(centre_x, row_top + y + curve.centre_offset, radius, g.ForeColor, radians(curve.start_degrees),
             radians(curve.end_degrees), aspect);
}

}  // namespace vellora
