#include "notation/beam_groups.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "base/failure.h"
#include "score/bar_geometry.h"
#include "score/layout_registers.h"
#include "score/music_font_glyphs.h"
#include "score/score_tables.h"

namespace vellora {
namespace {

namespace Glyph = MusicFontGlyph;

bool is_stem_up_head(int32_t glyph) {
  return glyph == Glyph::BeamedHeadUp || glyph == Glyph::BeamedHeadRightOfUpStem;
}

bool is_note(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

// Events that stand beside the notes of a beat without splitting a beamed group. The highlight
// bit does not count: the event under the mouse splits no more than it would otherwise.
bool stands_beside(int16_t kind) {
  return kind == EventKind::Crescendo || kind == EventKind::Decrescendo || kind == EventKind::Expression ||
         kind == EventKind::Fingering || kind == EventKind::TieSlurStart || kind == EventKind::TieSlurEnd;
}

bool note_stands_beside(const ScoreEvent& e) { return stands_beside(e.kind_code()); }
bool note_joins(const ScoreEvent& e) { return is_note(e.kind_code()); }

// The bar's event count, checked against the slots the score has.
int checked_count(const ScoreTables& score, int page, int stave, int bar) {
  const int count = score.count(page, stave, bar);
  if (count < 0 || count > score.Score.upper(3)) fail(kFailureSubscript, "bar count out of range");
  return count;
}

}  // namespace

const BeamJoining kNotesJoinBeams{note_stands_beside, note_joins};

bool is_beamed_head(int32_t glyph) {
  return is_stem_up_head(glyph) || glyph == Glyph::BeamedHeadDown || glyph == Glyph::BeamedHeadLeftOfDownStem;
}

int beats_to_scan(const LayoutRegisters& layout) {
  return static_cast<int>(std::ceil(Notation_Beats_Per_Bar(layout)));
}

std::vector<BeamGroup> gather_beam_groups(const ScoreTables& score, int page, int stave, int bar, int beats,
                                          const BeamJoining& joining) {
  const int count = checked_count(score, page, stave, bar);
  // Each event of the bar is read once and goes to its beat and part; the runs of each beat and
  // part are then found in slot order. Events of no beat scanned, or of no part 0 to 2, are no
  // member and split nothing.
  struct Member {
    int16_t beat;
    int part;
    int16_t slot;
    bool joins;
    bool stem_up;
  };
  std::vector<Member> members;
  members.reserve(static_cast<std::size_t>(count));
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    if (joining.stands_beside(e) || e.Beat < 1 || e.Beat > beats || e.part() > 2) continue;
    members.push_back({e.Beat, e.part(), static_cast<int16_t>(slot),
                       joining.joins(e) && is_beamed_head(e.GlyphChar), is_stem_up_head(e.GlyphChar)});
  }
  std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
    return a.beat != b.beat ? a.beat < b.beat : a.part < b.part;
  });
  std::vector<BeamGroup> groups;
  BeamGroup group;
  const auto end_group = [&] {
    if (!group.slots.empty()) groups.push_back(std::move(group));
    group = BeamGroup{};
  };
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& m = members[i];
    if (i > 0 && (m.beat != members[i - 1].beat || m.part != members[i - 1].part)) end_group();
    if (m.joins) {
      group.slots.push_back(m.slot);
      ++(m.stem_up ? group.stems_up : group.stems_down);
    } else {
      end_group();
    }
  }
  end_group();
  return groups;
}

bool at_one_position(const ScoreTables& score, int page, int stave, int bar, const BeamGroup& group) {
  const ScoreEvent& first = score.event(page, stave, bar, group.slots.front());
  return std::all_of(group.slots.begin(), group.slots.end(), [&](int16_t slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    return e.Beat == first.Beat && e.Ticks == first.Ticks;
  });
}

bool has_beamed_event(const ScoreTables& score, int page, int stave, int bar) {
  const int count = checked_count(score, page, stave, bar);
  for (int slot = 1; slot <= count; ++slot)
    if (score.event(page, stave, bar, slot).Flags & EventFlags::Beamed) return true;
  return false;
}

}  // namespace vellora
