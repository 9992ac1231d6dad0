#pragma once
// The hairpin of a marker, the event in hand of the bar drawing (with the geometry and time of the
// bar being drawn): a start marker draws its wedge from
// its own time position to the end x it keeps, around the height it keeps, opening 200 wide;
// a crescendo opens towards its end, a diminuendo towards its start. An end marker draws nothing
// unless it is the highlighted event: then its start marker's fields go into it (its kind,
// accidental and flags stay its own) and the start's wedge is drawn again in the highlight colour
// (nothing when that partner is missing or is no start marker). Colour and pen are the picture's,
// given back afterwards. A failure ends the drawing and passes to the caller.

#include "score/score_event.h"
#include "ui/graphics.h"

namespace vellora {

struct NotationContext;

// The two lines of a wedge from x0 to x1 around height y, in the graphics' colour and pen: a
// crescendo closed at x0, a diminuendo closed at x1, 200 open at the other end.
enum class HairpinWedge { Crescendo, Diminuendo };
void draw_hairpin_wedge(ui::Graphics& g, HairpinWedge wedge, double x0, double x1, double y);

void Notation_Draw_Cresc(const NotationContext& ctx, ScoreEvent& marker);
void Notation_Draw_Dim(const NotationContext& ctx, ScoreEvent& marker);

}  // namespace vellora
