#include "print/beam_printing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/beam_groups.h"
#include "notation/beam_head.h"
#include "notation/beam_shapes.h"
#include "notation/measured_event_x.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "print/staccato_dot_print.h"
#include "score/score_event.h"

namespace vellora {
namespace {

// Stems up the page puts the stem 10 right of the head and every piece between the head and it.
constexpr BeamShapes kPrintStemsUpShapes{10, 13, 10, 0, 10, 13, 15};

// Events that stand beside the notes of a beat without ending a group. A highlighted hairpin
// marker is not among them.
bool stands_beside(const ScoreEvent& e) {
  const int16_t kind = e.kind_code();
  if (!is_mark_beside_notes(kind)) return false;
  const bool hairpin = kind == EventKind::Crescendo || kind == EventKind::Decrescendo;
  return e.Kind == kind || (e.Kind == (kind | KindHighlight) && !hairpin);
}

// Whatever event carries a beamed head joins its run.
bool joins(const ScoreEvent&) { return true; }

constexpr BeamJoining kPrintedBeamJoining{stands_beside, joins};

class GroupPrinting {
 public:
  explicit GroupPrinting(const PrintContext& ctx) : ctx_(ctx), reg_(ctx.reg), g_(ctx.Printer) {}

  void print(const BeamGroup& group) {
    const PlacedBeamGroup placed = place_beam_group(ctx_, ctx_.draw.Page_Clef_Walk, group,
                                                    [&](const ScoreEvent& e) { return head_x(e); });
    const std::vector<BeamMember>& members = placed.members;
    down_ = placed.down;
    y_ = placed.y;

    const double top = print_row_top(ctx_);
    g_.DrawWidth = ctx_.settings.Pen_Thick;
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i) {
      const ScoreEvent& e = *members[i].event;
      reg_.Draw_Flags = e.Flags;
      if (e.Flags & EventFlags::Staccato) {
        reg_.Draw_Staff_Y = e.StaffY;
        print_staccato_dot(g_, members[i].x, top, e.StaffY, down_);
      }
      const float next = i + 1 < n ? members[i + 1].event->Duration : 0;
      const float prev = i > 0 ? members[i - 1].event->Duration : 0;
      pieces(members, i, e.Duration, next, prev, top);
    }
    // The stems run from the main beam to each head.
    g_.DrawWidth = ctx_.settings.Pen_Thin;
    for (const BeamMember& m : members) {
      const double x = m.x + shapes().stem;
      g_.Line(x, top + level_y(kBeamLevel1), x, top + m.y);
    }
  }

 private:
  // Where the bar printing printed the head.
  double head_x(const ScoreEvent& e) {
    ctx_.draw.Event_X = measured_event_x(ctx_, e.Beat, e.Ticks);
    ctx_.draw.Tick_Width = 128 / ctx_.layout.Beat_Width;
    return ctx_.draw.Event_X;
  }

  const BeamShapes& shapes() const { return down_ ? kStemsDownShapes : kPrintStemsUpShapes; }
  double level_y(const BeamLevel& level) const { return down_ ? y_ + level.offset : y_ - level.offset; }

  // The beams, stubs and hooks of member i (duration code `dur`, the next member's `next`, 0 after
  // the last, the member before's `prev`, 0 for the first). A level the next member also takes
  // runs to it, or ends in a stub at the last member; where the next member is longer, the level
  // below is carried on to it and a hook marks the shorter note unless the member before has the
  // same length.
  void pieces(const std::vector<BeamMember>& members, size_t i, float dur, float next, float prev,
              double top) {
    const bool last = i + 1 == members.size();
    const double x = members[i].x;
    const double next_x = last ? x : members[i + 1].x;
    const BeamShapes& shape = shapes();
    auto segment = [&](const BeamLevel& level) {
      const double y = top + level_y(level);
      g_.Line(x + shape.segment_from, y, next_x + shape.segment_to, y);
    };
    auto stub = [&](const BeamLevel& level) {
      const double y = top + level_y(level);
      g_.Line(x + shape.stub_from, y, x + shape.stub_to, y);
    };
    auto hook = [&](const BeamLevel& level) {
      const double y = top + level_y(level);
      g_.Line(x + shape.hook_from, y, x + shape.hook_to, y);
    };
    static constexpr std::array<const BeamLevel*, 4> kLevels = {&kBeamLevel4, &kBeamLevel3, &kBeamLevel2,
                                                                &kBeamLevel1};
    for (size_t l = 0; l < kLevels.size(); ++l) {
      const BeamLevel& level = *kLevels[l];
      if (!(dur < level.limit)) continue;
      const bool main_beam = &level == &kBeamLevel1;
      if (next <= dur + 0.5f || (next < level.limit && next <= dur + 1.5f)) {
        if (!last) {
          segment(level);
        } else if (!main_beam) {
          stub(level);
        }
      }
      if (main_beam || last || !(next > dur)) continue;
      const BeamLevel& below = *kLevels[l + 1];
      if (&below == &kBeamLevel1 || next < below.limit) segment(below);
      if (dur != prev) hook(level);
    }
  }

  const PrintContext& ctx_;
  Registers& reg_;
  ui::Graphics& g_;
  bool down_ = false;
  double y_ = 0;  // the reference y: the highest head with the stems up, the lowest down
};

}  // namespace

void Notation_Draw_Beam_Print(const PrintContext& ctx) {
  const Registers& reg = ctx.reg;
  FailureScope scope("Notation_Draw_Beam_Print");
  std::vector<BeamGroup> groups;
  scope.step([&] {
    // Every beat of the time, the short last beat of 7/8 included, as on screen: its notes would
    // otherwise print as bare heads.
    groups = gather_beam_groups(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar,
                                beats_to_scan(ctx.layout), kPrintedBeamJoining);
  });
  GroupPrinting printing(ctx);
  for (const BeamGroup& group : groups) {
    scope.step([&] {
      if (at_one_position(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, group)) return;
      printing.print(group);
    });
  }
  ctx.Printer.DrawWidth = ctx.settings.Pen_Thin;
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
