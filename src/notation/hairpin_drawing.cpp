#include "notation/hairpin_drawing.h"

#include "base/checked_int.h"
#include "notation/kept_graphics.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"
#include "score/bar_geometry.h"

namespace vellora {
namespace {

// Half the opening of a wedge: one stave space either side of its centre line.
constexpr double kHalfOpening = 100;

// A highlighted end marker takes its start marker's place: the start's fields go into the marker
// (kind, accidental and flags stay the end's, so the highlight stays), and the geometry and time
// become those of the start's bar. False when there is no such partner.
bool take_start_marker(const NotationContext& ctx, ScoreEvent& marker, LayoutRegisters& time) {
  const ScoreEvent* start = locate_event(ctx.score, marker.PartnerId);
  if (start == nullptr) return false;
  const EventLocation at = ctx.score.Event_Locator(marker.PartnerId);
  marker.Beat = start->Beat;
  marker.Ticks = start->Ticks;
  marker.Value = to_i16(static_cast<long long>(start->Value));
  marker.Duration = start->Duration;
  marker.PartnerId = start->PartnerId;
  marker.EntryX = start->EntryX;
  marker.GlyphY = start->GlyphY;
  marker.GlyphChar = start->GlyphChar;
  marker.StaffY = start->StaffY;
  Notation_Get_BarOs(ctx, at.Stave, at.Bar);
  load_bar_time_signature(time, ctx.score, at.Page, at.Bar);
  return true;
}

void draw_hairpin(const NotationContext& ctx, ScoreEvent& marker, int16_t highlighted_kind,
                  HairpinWedge wedge) {
  const Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  // The time of the bar being drawn; the bar drawing goes on with it, so it is not changed.
  LayoutRegisters time = ctx.layout;
  if (marker.Value == HairpinSecondPoint && marker.Kind == highlighted_kind &&
      !take_start_marker(ctx, marker, time))
    return;
  if (marker.Value != HairpinFirstPoint) return;
  Notation_Beat_Width(ctx.layout, time.Time_Sig_Num, time.Time_Sig_Den);
  const double x0 = ctx.draw.Event_X = event_x(ctx.layout, marker.Beat, marker.Ticks);
  const double x1 = marker.GlyphY;
  const double y = marker.StaffY;

  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  if (marker.Kind & KindHighlight) {
    g.ForeColor = ui::palette_colour(ctx.tool.Highlight_Colour);
  } else {
    g.ForeColor = part_colour(ctx.settings.Show_Parts, marker.Flags).value_or(g.ForeColor);
  }
  draw_hairpin_wedge(g, wedge, x0, x1, y);
}

}  // namespace

void draw_hairpin_wedge(ui::Graphics& g, HairpinWedge wedge, double x0, double x1, double y) {
  if (wedge == HairpinWedge::Crescendo) {
    g.Line(x0, y, x1, y - kHalfOpening);
    g.Line(x0, y, x1, y + kHalfOpening);
  } else {
    g.Line(x0, y - kHalfOpening, x1, y);
    g.Line(x0, y + kHalfOpening, x1, y);
  }
}

void Notation_Draw_Cresc(const NotationContext& ctx, ScoreEvent& marker) {
  draw_hairpin(ctx, marker, EventKind::Crescendo | KindHighlight, HairpinWedge::Crescendo);
}

void Notation_Draw_Dim(const NotationContext& ctx, ScoreEvent& marker) {
  draw_hairpin(ctx, marker, EventKind::Decrescendo | KindHighlight, HairpinWedge::Diminuendo);
}

}  // namespace vellora
