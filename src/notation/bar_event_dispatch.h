#pragma once
// Which procedure draws an event of a bar, by its kind. The notation window and the printed sheet
// each have procedures of their own; which of them an event goes to is the same on both.

#include "base/failure_scope.h"
#include "score/score_event.h"

namespace vellora {

template <typename Context>
struct BarEventProcedures {
  // Events drawn where they stand.
  void (*bar_line)(const Context&, const ScoreEvent&);
  void (*volta)(const Context&, const ScoreEvent&);
  // A hairpin marker and a tie or slur end may change the event in hand: a highlighted end marker
  // takes its start's place, and an arc's far end is worked out in it.
  void (*crescendo)(const Context&, ScoreEvent&);
  void (*decrescendo)(const Context&, ScoreEvent&);
  void (*tie_slur)(const Context&, ScoreEvent&);
  // Events placed first: their pitch named and their x found.
  void (*expression)(const Context&, const ScoreEvent&, FailureScope&);
  void (*fingering)(const Context&, const ScoreEvent&, FailureScope&);
  void (*rehearsal_mark)(const Context&, const ScoreEvent&, FailureScope&);
  void (*page_mark)(const Context&, const ScoreEvent&, FailureScope&);  // page and system marks
  void (*note)(const Context&, const ScoreEvent&, FailureScope&);       // every other kind
};

// Draws `event`, the event in hand of the bar (the drawn event of the registers). Clef, key and time
// events draw nothing: their signs come from the bar records. Bar lines, voltas, hairpin markers
// and tie and slur ends, plain or highlighted, go to their procedures; any other event is placed by
// `place` and then drawn by its kind, highlight aside.
template <typename Context, typename Place>
void draw_bar_event(const Context& ctx, ScoreEvent& event, FailureScope& scope,
                    const BarEventProcedures<Context>& procedures, Place&& place) {
  switch (event.Kind) {
    case EventKind::Empty:
    case EventKind::Clef:
    case EventKind::TimeSig:
    case EventKind::KeySig:
      return;
    case EventKind::BarLine:
    case EventKind::BarLine | KindHighlight:
      scope.step([&] { procedures.bar_line(ctx, event); });
      return;
    case EventKind::Volta:
    case EventKind::Volta | KindHighlight:
      scope.step([&] { procedures.volta(ctx, event); });
      return;
    case EventKind::Crescendo:
    case EventKind::Crescendo | KindHighlight:
      scope.step([&] { procedures.crescendo(ctx, event); });
      return;
    case EventKind::Decrescendo:
    case EventKind::Decrescendo | KindHighlight:
      scope.step([&] { procedures.decrescendo(ctx, event); });
      return;
    case EventKind::TieSlurStart:
    case EventKind::TieSlurStart | KindHighlight:
    case EventKind::TieSlurEnd:
    case EventKind::TieSlurEnd | KindHighlight:
      scope.step([&] { procedures.tie_slur(ctx, event); });
      return;
    default:
      break;
  }
  place();
  scope.step([&] {
    switch (event.Kind & KindMask) {
      case EventKind::Expression:
        procedures.expression(ctx, event, scope);
        return;
      case EventKind::Fingering:
        procedures.fingering(ctx, event, scope);
        return;
      case EventKind::RehearsalMark:
        procedures.rehearsal_mark(ctx, event, scope);
        return;
      case EventKind::PageMark:
      case EventKind::SystemMark:
        procedures.page_mark(ctx, event, scope);
        return;
      default:
        procedures.note(ctx, event, scope);
    }
  });
}

}  // namespace vellora
