#include "notation/beam_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/articulation_drawing.h"
#include "notation/beam_groups.h"
#include "notation/beam_head.h"
#include "notation/beam_shapes.h"
#include "notation/kept_graphics.h"
#include "notation/measured_event_x.h"
#include "notation/notation_context.h"
#include "notation/part_colour.h"

namespace vellora {
namespace {

// Stems up the screen puts the stem 6 right of the head and the pieces a little left of it.
constexpr BeamShapes kStemsUpShapes{6, 5, 5, -5, 5, 5, 10};

class GroupDrawing {
 public:
  GroupDrawing(const NotationContext& ctx, ui::Graphics& g, const KeptGraphics& kept)
      : ctx_(ctx), reg_(ctx.reg), g_(g), kept_(kept) {}

  void draw(const BeamGroup& group) {
    const PlacedBeamGroup placed = place_beam_group(
        ctx_, ctx_.draw.Page_Clef_Walk, group,
        [&](const ScoreEvent& e) { return ctx_.draw.Event_X = measured_event_x(ctx_, e.Beat, e.Ticks); });
    const std::vector<BeamMember>& members = placed.members;
    down_ = placed.down;
    y_ = placed.y;

    g_.DrawWidth = 2;
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i) {
      const ScoreEvent& e = *members[i].event;
      const ui::Colour colour = part_colour(ctx_.settings.Show_Parts, e.Flags).value_or(kept_.colour());
      reg_.Draw_Staff_Y = e.StaffY;
      draw_articulation_marks(ctx_, e.Flags, members[i].x, e.StaffY, down_, colour);
      g_.ForeColor = colour;
      g_.DrawWidth = 2;
      const float d = i + 1 < n ? members[i + 1].event->Duration : 0;
      beams(members, i, e.Duration, d);
    }
    // The stems run from each head to the main beam.
    g_.DrawWidth = 1;
    for (const BeamMember& m : members) {
      const double x = m.x + shapes().stem;
      g_.Line(x, level_y(kBeamLevel1), x, m.y);
    }
  }

 private:
  const BeamShapes& shapes() const { return down_ ? kStemsDownShapes : kStemsUpShapes; }

  double level_y(const BeamLevel& level) const { return down_ ? y_ + level.offset : y_ - level.offset; }

  // The pieces of member i: c is its duration code, d the next member's (0 after the last).
  // Joined levels run to the next member, or end in a stub pointing back at the last member;
  // where the next member takes fewer levels, a stub points forward and the next level down is
  // carried on.
  void beams(const std::vector<BeamMember>& members, size_t i, float c, float d) {
    const bool last = i + 1 == members.size();
    const double x = members[i].x;
    const double next_x = last ? x : members[i + 1].x;
    const BeamShapes& shape = shapes();
    auto segment = [&](const BeamLevel& level) {
      const double y = level_y(level);
      g_.Line(x + shape.segment_from, y, next_x + shape.segment_to, y);
    };
    auto back_stub = [&](const BeamLevel& level) {
      const double y = level_y(level);
      g_.Line(x + shape.stub_from, y, x + shape.stub_to, y);
    };
    auto forward_stub = [&](const BeamLevel& level) {
      const double y = level_y(level);
      g_.Line(x + shape.hook_from, y, x + shape.hook_to, y);
    };
    static constexpr std::array<const BeamLevel*, 4> kLevels = {&kBeamLevel4, &kBeamLevel3, &kBeamLevel2,
                                                                &kBeamLevel1};
    for (const BeamLevel* level : kLevels) {
      if (!(c < level->limit)) continue;
      // With the stems up a semiquaver level is not carried to a note exactly half a code longer.
      const bool close = level == &kBeamLevel2 && !down_ ? d < c + 0.5f : d <= c + 0.5f;
      if (close || (d < level->limit && d <= c + 1.5f)) {
        if (!last) {
          segment(*level);
        } else if (level != &kBeamLevel1) {
          back_stub(*level);
        }
      }
      if (level == &kBeamLevel1 || last || !(d > c + 0.5f)) continue;
      if (level == &kBeamLevel4) {
        if (d < kBeamLevel3.limit) {
          segment(kBeamLevel3);
        } else {
          forward_stub(kBeamLevel4);
        }
      } else if (level == &kBeamLevel3) {
        if (d < kBeamLevel2.limit) {
          segment(kBeamLevel2);
        } else {
          forward_stub(kBeamLevel3);
        }
      } else {
        segment(kBeamLevel1);
        forward_stub(kBeamLevel2);
      }
    }
  }

  const NotationContext& ctx_;
  Registers& reg_;
  ui::Graphics& g_;
  const KeptGraphics& kept_;
  bool down_ = false;
  double y_ = 0;  // the reference y: the highest head with the stems up, the lowest down
};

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
  GroupDrawing drawing(ctx, g, kept);
  for (const BeamGroup& group : groups) {
    scope.step([&] {
      if (at_one_position(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, group)) return;
      drawing.draw(group);
    });
    g.ForeColor = kept.colour();
  }
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
