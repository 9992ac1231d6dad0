/*
 * Draws bar lines and volta brackets into the picture of Draw_Line, taking their x from the bar's
 * layout and their strokes from the shapes shared with the printed page.
 */
#include "notation/bar_line_drawing.h"

#include <string>

#include "base/failure_scope.h"
#include "notation/bar_line_place.h"
#include "notation/bar_line_shapes.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/notation_context.h"
#include "score/bar_geometry.h"
#include "score/music_font_glyphs.h"

namespace vellora {

void Notation_Draw_Bar_Line(const NotationContext& ctx, const ScoreEvent& bar_line) {
  const Registers& reg = ctx.reg;
  FailureScope scope("Notation_Draw_Bar_Line");
  double x = 0;
  scope.step([&] { x = bar_line_x(ctx.layout, bar_line.Beat, bar_line.Ticks); });
  ui::Graphics* picture = nullptr;
  // Without a picture nothing is drawn, but the failure is still kept in the scope and reported at
  // the end.
  scope.step([&] { picture = &ctx.pictures.graphics(reg.Draw_Line); });
  if (picture != nullptr) {
    ui::Graphics& g = *picture;
    const DrawingFrame frame(g);
    scope.step([&] { colour_event(ctx, g, bar_line.Kind, bar_line.Flags, true); });
    // A value with no entry in the shape table draws nothing. The thick pen is 3 wide, the thin
    // one 1.
    if (const BarLineShape* shape = bar_line_shape(bar_line.Value))
      draw_bar_line_strokes(g, *shape, x, reg.Stave_Mid_Y, BarLinePens{3, 1});
  }
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Volta(const NotationContext& ctx, const ScoreEvent& volta) {
  const Registers& reg = ctx.reg;
  const LayoutRegisters& layout = ctx.layout;
  if (reg.Draw_Stave != 0) return;
  // Must come before the x is worked out: bar_mark_x reads Bar_Left and Bar_Left_Room, and the
  // bracket ends at Bar_Right.
  Notation_Get_BarOs(ctx, reg.Draw_Stave, reg.Draw_Bar);
  const double x = bar_mark_x(ctx.layout, volta.Beat, volta.Ticks);
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  const DrawingFrame frame(g);
  colour_event(ctx, g, volta.Kind, volta.Flags, false);
  // A bracket over the bar from just before the event to the end of the bar's notes, along the
  // picture's top edge.
  draw_volta_bracket(g, x, layout.Bar_Right, reg.Stave_Mid_Y - 700, -550, volta.Value);
}

}  // namespace vellora
