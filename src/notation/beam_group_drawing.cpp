/*
 * Turns a placed group into line calls on the graphics surface. draw_beam_group goes through the
 * members in order, lets the caller draw what belongs to each, and hands its duration code with
 * those of its neighbours to GroupPieces, which decides level by level which lines to draw. All
 * beam heights derive from the group's single reference y, so the beams lie flat. The stems wait
 * until the loop is over, because they need a different pen width.
 */
#include "notation/beam_group_drawing.h"

#include <array>
#include <vector>

#include "score/score_event.h"
#include "ui/graphics.h"

namespace vellora {
namespace {

// Ordered from the smallest limit to the largest, with the main beam last; pieces() relies on this
// when it takes entry l + 1 as the level below.
constexpr std::array<const BeamLevel*, 4> kLevels = {&kBeamLevel4, &kBeamLevel3, &kBeamLevel2, &kBeamLevel1};

class GroupPieces {
 public:
  GroupPieces(const PlacedBeamGroup& group, const BeamRules& rules, const BeamSurface& surface)
      : members_(group.members),
        down_(group.down),
        y_(group.y),
        rules_(rules),
        shapes_(group.down ? kStemsDownShapes : rules.stems_up),
        surface_(surface) {}

  // The beams, stubs and hooks of member i (duration code `c`, the next member's `d`, 0 after the
  // last, the member before's `prev`, 0 for the first).
  void pieces(size_t i, float c, float d, float prev) const {
    const bool last = i + 1 == members_.size();
    const double x = members_[i].x;
    const double next_x = last ? x : members_[i + 1].x;
    auto segment = [&](const BeamLevel& level) {
      const double y = level_y(level);
      surface_.g.Line(x + shapes_.segment_from, y, next_x + shapes_.segment_to, y);
    };
    auto stub = [&](const BeamLevel& level) {
      const double y = level_y(level);
      surface_.g.Line(x + shapes_.stub_from, y, x + shapes_.stub_to, y);
    };
    auto hook = [&](const BeamLevel& level) {
      const double y = level_y(level);
      surface_.g.Line(x + shapes_.hook_from, y, x + shapes_.hook_to, y);
    };
    for (size_t l = 0; l < kLevels.size(); ++l) {
      const BeamLevel& level = *kLevels[l];
      if (!(c < level.limit)) continue;
      const bool main_beam = &level == &kBeamLevel1;
      const bool close = rules_.semiquavers_up_stop_at_half && &level == &kBeamLevel2 && !down_
                             ? d < c + 0.5f
                             : d <= c + 0.5f;
      // For the last member d is 0, which passes the `close` test, so its levels end in stubs.
      if (close || (d < level.limit && d <= c + 1.5f)) {
        if (!last) {
          segment(level);
        } else if (!main_beam) {
          stub(level);
        }
      }
      // Leaving at the main beam also keeps kLevels[l + 1] in bounds. With carried_past under 2,
      // code 6 before code 8 shows what the carry is for: neither the level of limit 8 nor the
      // main beam joins them by itself, as 8 exceeds 6 + 1.5, so the segment on `below` supplies
      // the main beam.
      if (main_beam || last || !(d > c + rules_.carried_past)) continue;
      const BeamLevel& below = *kLevels[l + 1];
      const bool below_is_main = &below == &kBeamLevel1;
      const bool carried = below_is_main || d < below.limit;
      if (carried) segment(below);
      if (rules_.hook_where_length_changes ? c != prev : !carried || below_is_main) hook(level);
    }
  }

  // The stems run from the main beam to each head.
  void stems() const {
    for (const BeamMember& m : members_) {
      const double x = m.x + shapes_.stem;
      surface_.g.Line(x, level_y(kBeamLevel1), x, surface_.top + m.y);
    }
  }

 private:
  // With the stems up and a reference of 350, the main beam lies exactly at the row's top and
  // kBeamLevel4 at 225 below it.
  double level_y(const BeamLevel& level) const {
    return surface_.top + (down_ ? y_ + level.offset : y_ - level.offset);
  }

  // The reference members copy nothing: group, rules and surface must outlive this object, since
  // shapes_ refers into rules when the stems go up.
  const std::vector<BeamMember>& members_;
  bool down_;
  double y_;  // the reference y: the highest head with the stems up, the lowest down
  const BeamRules& rules_;
  const BeamShapes& shapes_;
  const BeamSurface& surface_;
};

}  // namespace

void draw_beam_group(const PlacedBeamGroup& group, const BeamRules& rules, const BeamSurface& surface,
                     const std::function<void(const BeamMember& member)>& before_pieces) {
  const GroupPieces pieces(group, rules, surface);
  const std::vector<BeamMember>& members = group.members;
  ui::Graphics& g = surface.g;
  g.DrawWidth = surface.beam_pen;
  const size_t n = members.size();
  for (size_t i = 0; i < n; ++i) {
    before_pieces(members[i]);
    g.DrawWidth = surface.beam_pen;
    const float c = members[i].event->Duration;
    const float d = i + 1 < n ? members[i + 1].event->Duration : 0;
    const float prev = i > 0 ? members[i - 1].event->Duration : 0;
    pieces.pieces(i, c, d, prev);
  }
  g.DrawWidth = surface.stem_pen;
  pieces.stems();
}

}  // namespace vellora
