#pragma once
// The beams and stems of a placed group, on the screen and on paper alike: member after member its
// levels are joined to the next member, end in a stub at the last one, or are carried on one level
// down with a hook where the next member is longer; then every stem runs from the main beam to its
// head. Where the pieces stand with the stems up, when a level is carried on and where a hook goes
// are each surface's own.

#include <functional>

#include "notation/beam_head.h"
#include "notation/beam_shapes.h"

namespace vellora {

namespace ui {
class Graphics;
}

struct BeamRules {
  // Where the pieces stand beside a head with the stems up; with the stems down both surfaces
  // place them alike (kStemsDownShapes).
  BeamShapes stems_up;
  // With the stems up a semiquaver level is not joined to a next member exactly half a code
  // longer.
  bool semiquavers_up_stop_at_half;
  // A level is carried on one level down only to a next member longer by more than this (in
  // duration code).
  float carried_past;
  // A hook marks a member whose length differs from the member before's; otherwise one marks a
  // member whose level below is not carried on, and every semiquaver level carried on to the main
  // beam.
  bool hook_where_length_changes;
};

// Where a group is drawn: the sheet's row top (0 on a stave picture) and the pens of the beams and
// of the stems.
struct BeamSurface {
  ui::Graphics& g;
  double top;
  double beam_pen;
  double stem_pen;
};

// Draws the beams and stems of `group`. Before the pieces of each member, `before_pieces` draws
// what the member carries (its marks, its colour); the beam pen is taken again after it.
void draw_beam_group(const PlacedBeamGroup& group, const BeamRules& rules, const BeamSurface& surface,
                     const std::function<void(const BeamMember& member)>& before_pieces);

}  // namespace vellora
