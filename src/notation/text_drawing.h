#pragma once
// The text-like events of a bar: expressions, dynamics and the editor's symbols (with the
// arpeggio across two staves, the turns with accidentals and the inverted turn's slash), the
// multi-measure rest, fingering, rehearsal marks and the print page and system marks. Each draws
// its event at Event_X; a failing step is skipped and left pending in the bar drawing's `scope`.

#include "score/score_event.h"

namespace vellora {

struct NotationContext;
class FailureScope;

void Notation_Draw_Expression(const NotationContext& ctx, const ScoreEvent& expression, FailureScope& scope);
void Notation_Draw_Fingering(const NotationContext& ctx, const ScoreEvent& fingering, FailureScope& scope);
void Notation_Draw_Rehearsal_Mark(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope);
void Notation_Draw_Print_Mark(const NotationContext& ctx, const ScoreEvent& mark, FailureScope& scope);

}  // namespace vellora
