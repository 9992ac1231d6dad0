#pragma once
// The text-like events of a bar: expressions, dynamics and the editor's symbols (with the
// arpeggio across two staves, the turns with accidentals and the inverted turn's slash), the
// multi-measure rest, fingering, rehearsal marks and the print page and system marks. Each draws
// at Event_X from the event registers; a failing step is skipped and left pending in the bar
// drawing's `scope`.

namespace vellora {

struct NotationContext;
class FailureScope;

void Notation_Draw_Expression(const NotationContext& ctx, FailureScope& scope);
void Notation_Draw_Fingering(const NotationContext& ctx, FailureScope& scope);
void Notation_Draw_Rehearsal_Mark(const NotationContext& ctx, FailureScope& scope);
void Notation_Draw_Print_Mark(const NotationContext& ctx, FailureScope& scope);

}  // namespace vellora
