#pragma once
// Where a beamed head stands, for the stems and beams that join it: the staff position of its
// pitch, spelled as the note is written, under the clef in force at a given event of the bar in
// hand (Current_Page, Draw_Stave, Draw_Bar). Measuring changes nothing: what the clef query
// records (the stave's clef, its header, the cursor) is given back. Leaves Draw_Value and
// Note_Name those of the note; a name no value is given for is failure 5.

#include <optional>

#include "score/clef_in_force.h"

namespace vellora {

struct ModelContext;
struct ScoreEvent;

// `walk`: the page's clef walk while a whole page is drawn.
double beamed_head_y(const ModelContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& note,
                     const ScoreEvent& clef_at);

}  // namespace vellora
