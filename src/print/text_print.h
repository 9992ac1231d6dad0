#pragma once
// The text-like events of a bar on the printed sheet: expressions, dynamics and the editor's
// symbols (the arpeggio across two staves, the turns with accidentals, the slash over a symbol),
// the multi-measure rest, fingering, rehearsal marks and the page and system marks. Each prints
// its event at Event_X; a failing step is skipped and left pending in the bar printer's `scope`.
// The font, colour and pen are as before when each ends.

#include "score/score_event.h"

namespace vellora {

struct PrintContext;
class FailureScope;

// In the highlight colour or a part's colour, as on screen.
void Notation_Print_Expression(const PrintContext& ctx, const ScoreEvent& expression, FailureScope& scope);
// At a fixed size and in the sheet's colour. Each finger of the mask is printed once, thumb first.
void Notation_Print_Fingering(const PrintContext& ctx, const ScoreEvent& fingering, FailureScope& scope);
// In the highlight colour when it is the cursor event, never in a part's.
void Notation_Print_Rehearsal_Mark(const PrintContext& ctx, const ScoreEvent& mark, FailureScope& scope);
// Page and system marks, whatever the braille's page and system marking, in the sheet's colour.
void Notation_Print_Page_Mark(const PrintContext& ctx, const ScoreEvent& mark, FailureScope& scope);

}  // namespace vellora
