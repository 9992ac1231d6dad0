#include "notation/page_frame.h"

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/bar_drawing.h"
#include "notation/bar_walk.h"
#include "notation/drawing_repairs.h"
#include "notation/notation_context.h"
#include "notation/stave_frame.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

void frame_picture(const NotationContext& ctx, int i) {
  ctx.pictures.clear(i, ctx.draw.Pic_Scale_Width, ctx.reg.Pic_Scale_Height);
  ui::Graphics& g = ctx.pictures.graphics(i);
  const float mid = static_cast<float>(ctx.reg.Pic_Scale_Height / 2.0);
  ctx.reg.Stave_Mid_Y = mid;
  draw_empty_stave(g, mid);
  g.Font.size = int_floor_i32(ctx.settings.Pic_Height / 2.5);
  const int staves = ctx.score.Staves_Per_System;
  if (staves <= 1) return;
  // Each stave has a picture of its own, its middle line at the same height in every one.
  const double bottom = ctx.reg.Pic_Scale_Height;
  if (i % staves == 0) {
    join_stave_down(g, true, mid, bottom);
  } else {
    join_stave_down(ctx.pictures.graphics(i - 1), false, mid, bottom);
    join_stave_up(g, mid, 0);
  }
}

}  // namespace

void Notation_DrawStave(const NotationContext& ctx) {
  // The page is mended first, so that drawing it only reads the score.
  repair_before_drawing_page(ctx);
  FailureScope scope("Notation_DrawStave");
  Registers& reg = ctx.reg;
  for (int i = 0; i < ctx.draw.Stave_Pictures; ++i) scope.step([&] { frame_picture(ctx, i); });
  scope.step([&] {
    ui::Graphics& g = ctx.pictures.graphics(0);
    g.CurrentX = -10;
    g.CurrentY = -500;
    g.Print(ui::Graphics::number_text(reg.Current_Page + 1));
  });
  scope.step([&] { walk_page_bars(ctx.score, ctx.reg, ctx.draw, [&] { Notation_Place_Notes_Bar(ctx); }); });
  ctx.pictures.refresh();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
