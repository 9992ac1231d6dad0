#include "print/beam_printing.h"

#include <vector>

#include "base/failure_scope.h"
#include "notation/beam_group_drawing.h"
#include "notation/beam_groups.h"
#include "notation/beam_head.h"
#include "notation/measured_event_x.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "print/staccato_dot_print.h"
#include "score/score_event.h"

namespace vellora {
namespace {

// The page puts the stem 10 right of a stem-up head and every piece between the head and it,
// carries a level on to any longer note, and hooks a note whose length differs from the note
// before's.
constexpr BeamRules kPaperBeams{.stems_up = {10, 13, 10, 0, 10, 13, 15},
                                .semiquavers_up_stop_at_half = false,
                                .carried_past = 0,
                                .hook_where_length_changes = true};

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

// Where the bar printing printed the head.
double head_x(const PrintContext& ctx, const ScoreEvent& e) {
  ctx.draw.Event_X = measured_event_x(ctx, e.Beat, e.Ticks);
  ctx.draw.Tick_Width = 128 / ctx.layout.Beat_Width;
  return ctx.draw.Event_X;
}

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
  for (const BeamGroup& group : groups) {
    scope.step([&] {
      if (at_one_position(ctx.score, reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, group)) return;
      const PlacedBeamGroup placed = place_beam_group(ctx, ctx.draw.Page_Clef_Walk, group,
                                                      [&](const ScoreEvent& e) { return head_x(ctx, e); });
      const double top = print_row_top(ctx);
      const BeamSurface surface{ctx.Printer, top, static_cast<double>(ctx.settings.Pen_Thick),
                                static_cast<double>(ctx.settings.Pen_Thin)};
      // Of a member's marks the sheet prints its staccato dot here.
      draw_beam_group(placed, kPaperBeams, surface, [&](const BeamMember& m) {
        const ScoreEvent& e = *m.event;
        ctx.reg.drawn.Flags = e.Flags;
        if (e.Flags & EventFlags::Staccato) {
          ctx.reg.drawn.StaffY = e.StaffY;
          print_staccato_dot(ctx.Printer, m.x, top, e.StaffY, placed.down);
        }
      });
    });
  }
  ctx.Printer.DrawWidth = ctx.settings.Pen_Thin;
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
