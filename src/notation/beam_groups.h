#pragma once
// The beamed groups of one bar as the beam drawing finds them: for every beat and every part, the
// runs of notes whose heads are beamed heads ("'" and "j" with the stem up, "y" and "l" with the
// stem down). A group never spans two beats, two parts or two bars; any other event of its beat
// and part splits it, except hairpin markers, texts, fingerings and tie or slur ends, which stand
// beside notes without interrupting them.

#include <cstdint>
#include <vector>

namespace vellora {

struct ScoreTables;
struct LayoutRegisters;
struct ScoreEvent;

// Which events of a beat and part stand beside a group without splitting it, and which join it
// (the glyph must be a beamed head as well); every other event ends the group.
struct BeamJoining {
  bool (*stands_beside)(const ScoreEvent& e);
  bool (*joins)(const ScoreEvent& e);
};

// The notation window's rule: only notes join (notes, overflow notes, chord notes and added notes,
// highlighted or not), whatever other events carry in their glyph field; hairpin markers, texts,
// fingerings and tie or slur ends stand beside, highlighted or not.
extern const BeamJoining kNotesJoinBeams;

struct BeamGroup {
  std::vector<int16_t> slots;  // the members, in slot order
  int stems_up = 0;            // members with a stem-up beamed head
  int stems_down = 0;          // members with a stem-down beamed head

  bool operator==(const BeamGroup&) const = default;
};

// Whether a glyph is one of the four beamed heads.
bool is_beamed_head(int32_t glyph);

// The beats the groups are looked for in: every beat of the time in `layout`, the short last beat
// of 7/8 included. Fails as the beats of the time signature do.
int beats_to_scan(const LayoutRegisters& layout);

// The groups of bar `bar` of stave `stave` on page `page`, beat by beat from 1 to `beats`, and in
// each beat part 0, 1, 2, joined by `joining`. A bar count naming slots the bar does not have is
// failure 9.
std::vector<BeamGroup> gather_beam_groups(const ScoreTables& score, int page, int stave, int bar, int beats,
                                          const BeamJoining& joining = kNotesJoinBeams);

// Whether all members of the group stand at one time position: one note, or one chord, that no
// beam can join to anything.
bool at_one_position(const ScoreTables& score, int page, int stave, int bar, const BeamGroup& group);

// Whether any event of the bar carries the Beamed flag: only such a bar has its beams drawn.
bool has_beamed_event(const ScoreTables& score, int page, int stave, int bar);

}  // namespace vellora
