#include "notation/beam_drawing.h"

#include <vector>

#include "base/failure_scope.h"
#include "notation/articulation_drawing.h"
#include "notation/beam_group_drawing.h"
#include "notation/beam_groups.h"
#include "notation/beam_head.h"
#include "notation/kept_graphics.h"
#include "notation/measured_event_x.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"

namespace vellora {
namespace {

// The screen puts the stem 6 right of a stem-up head and the pieces a little left of it, stops a
// stem-up semiquaver level short of a note exactly half a code longer, carries a level on only to
// a note longer by more than half a code, and hooks a note where nothing is carried on below it.
constexpr BeamRules kScreenBeams{.stems_up = {6, 5, 5, -5, 5, 5, 10},
                                 .semiquavers_up_stop_at_half = true,
                                 .carried_past = 0.5f,
                                 .hook_where_length_changes = false};

// A highlighted clef change under the cursor in the cursor's own bar keeps the bar's beams off.
bool cursor_on_highlighted_clef_change(const NotationContext& ctx, int count) {
  const Registers& reg = ctx.reg;
  if (reg.Current_Stave != reg.Draw_Stave || reg.Current_Bar != reg.Draw_Bar) return false;
  if (reg.Current_Slot < 1 || reg.Current_Slot > count) return false;
  return ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, reg.Current_Slot).Kind ==
         (EventKind::ClefChange | KindHighlight);
}

}  // namespace

void Notation_Draw_Beam(const NotationContext& ctx) {
  const Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  KeptGraphics kept(g);
  FailureScope scope("Notation_Draw_Beam");
  std::vector<BeamGroup> groups;
  scope.step([&] {
    const int count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
    groups = gather_beam_groups(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar,
                                beats_to_scan(ctx.layout));
    if (cursor_on_highlighted_clef_change(ctx, count)) groups.clear();
  });
  const BeamSurface surface{g, 0, 2, 1};
  for (const BeamGroup& group : groups) {
    scope.step([&] {
      if (at_one_position(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, group)) return;
      const PlacedBeamGroup placed = place_beam_group(
          ctx, ctx.draw.Page_Clef_Walk, group,
          [&](const ScoreEvent& e) { return ctx.draw.Event_X = measured_event_x(ctx, e.Beat, e.Ticks); });
      // Each member's marks, and its beams in its part's colour.
      draw_beam_group(placed, kScreenBeams, surface, [&](const BeamMember& m) {
        const ScoreEvent& e = *m.event;
        const ui::Colour colour = part_colour(ctx.settings.Show_Parts, e.Flags).value_or(kept.colour());
        ctx.reg.drawn.StaffY = e.StaffY;
        draw_articulation_marks(ctx, e.Flags, m.x, e.StaffY, placed.down, colour);
        g.ForeColor = colour;
      });
    });
    g.ForeColor = kept.colour();
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
