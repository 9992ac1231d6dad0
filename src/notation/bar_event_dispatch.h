#pragma once
// Which procedure draws an event of a bar, by its kind. The notation window and the printed sheet
// each have procedures of their own; which of them an event goes to is the same on both.

#include "base/failure_scope.h"
#include "score/score_event.h"

namespace vellora {

template <typename Context>
struct BarEventProcedures {
  // Events drawn where they stand.
  void (*bar_line)(const Context&);
  void (*volta)(const Context&);
  void (*crescendo)(const Context&);
  void (*decrescendo)(const Context&);
  void (*tie_slur)(const Context&);
  // Events placed first: their pitch named and their x found.
  void (*expression)(const Context&, FailureScope&);
  void (*fingering)(const Context&, FailureScope&);
  void (*rehearsal_mark)(const Context&, FailureScope&);
  void (*page_mark)(const Context&, FailureScope&);  // page and system marks
  void (*note)(const Context&, FailureScope&);       // every other kind
};

// Draws the event in the Draw_ registers. Clef, key and time events draw nothing: their signs
// come from the bar records. Bar lines, voltas, hairpin markers and tie and slur ends, plain or
// highlighted, go to their procedures; any other event is placed by `place` and then drawn by its
// kind, highlight aside.
template <typename Context, typename Place>
void draw_bar_event(const Context& ctx, FailureScope& scope, const BarEventProcedures<Context>& procedures,
                    Place&& place) {
  void (*direct)(const Context&) = nullptr;
  switch (ctx.reg.drawn.Kind) {
    case EventKind::Empty:
    case EventKind::Clef:
    case EventKind::TimeSig:
    case EventKind::KeySig:
      return;
    case EventKind::BarLine:
    case EventKind::BarLine | KindHighlight:
      direct = procedures.bar_line;
      break;
    case EventKind::Volta:
    case EventKind::Volta | KindHighlight:
      direct = procedures.volta;
      break;
    case EventKind::Crescendo:
    case EventKind::Crescendo | KindHighlight:
      direct = procedures.crescendo;
      break;
    case EventKind::Decrescendo:
    case EventKind::Decrescendo | KindHighlight:
      direct = procedures.decrescendo;
      break;
    case EventKind::TieSlurStart:
    case EventKind::TieSlurStart | KindHighlight:
    case EventKind::TieSlurEnd:
    case EventKind::TieSlurEnd | KindHighlight:
      direct = procedures.tie_slur;
      break;
    default:
      break;
  }
  if (direct != nullptr) {
    scope.step([&] { direct(ctx); });
    return;
  }
  place();
  scope.step([&] {
    switch (ctx.reg.drawn.Kind & KindMask) {
      case EventKind::Expression:
        procedures.expression(ctx, scope);
        return;
      case EventKind::Fingering:
        procedures.fingering(ctx, scope);
        return;
      case EventKind::RehearsalMark:
        procedures.rehearsal_mark(ctx, scope);
        return;
      case EventKind::PageMark:
      case EventKind::SystemMark:
        procedures.page_mark(ctx, scope);
        return;
      default:
        procedures.note(ctx, scope);
    }
  });
}

}  // namespace vellora
