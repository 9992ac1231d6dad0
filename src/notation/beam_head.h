#pragma once
// Where a beamed head stands, for the stems and beams that join it: the staff position of its
// pitch, spelled as the note is written, under the clef in force at a given event of the bar in
// hand (Current_Page, Draw_Stave, Draw_Bar). Measuring changes nothing: what the clef query
// records (the stave's clef, its header, the cursor) is given back. Leaves drawn.Value and
// Note_Name those of the note; a name no value is given for is failure 5.

#include <functional>
#include <optional>
#include <vector>

#include "score/clef_in_force.h"
#include "score/score_pitch_context.h"

namespace vellora {

struct ScoreEvent;
struct BeamGroup;

// `walk`: the page's clef walk while a whole page is drawn.
double beamed_head_y(const ScorePitchContext& ctx, std::optional<ClefWalk>& walk, const ScoreEvent& note,
                     const ScoreEvent& clef_at);

struct BeamMember {
  double x = 0;  // the head's x, rounded
  double y = 0;  // the head's staff position, rounded
  const ScoreEvent* event = nullptr;
};

// A group of the bar in hand as its beams stand: its members, whether the stems go down (more
// stem-down heads than stem-up), and the reference y the beams lie level at: the highest head with
// the stems up, kept within the row, the lowest with them down, each under the clef in force at the
// group's last member. `head_x` gives the x where the bar placed an event.
struct PlacedBeamGroup {
  std::vector<BeamMember> members;
  bool down = false;
  double y = 0;
};
PlacedBeamGroup place_beam_group(const ScorePitchContext& ctx, std::optional<ClefWalk>& walk,
                                 const BeamGroup& group,
                                 const std::function<double(const ScoreEvent&)>& head_x);

}  // namespace vellora
