#pragma once
// A tuplet group in one bar: notes, rests and chord notes of one part that are spread evenly over
// a span and counted as one group. The tuplet tool gathers a group from a selection, the batch
// marking from the notes an import left between two note values; both then add the group's mark
// and re-time its members here. Everything works on bar Current_Bar of stave Current_Stave on
// Current_Page, in the group's own part.

#include <cstdint>
#include <optional>
#include <vector>

#include "rhythm/rhythm_context.h"
#include "score/score_event.h"

namespace vellora {

class FailureScope;

// Events that can be members: notes, rests, chord notes and added notes (the highlight bit aside).
bool can_join_tuplet(const ScoreEvent& event);

struct TupletGroup {
  std::vector<int16_t> members;  // slots, in slot order
  int positions = 0;             // distinct time positions among the members
  int chord_notes = 0;           // members that are chord notes
  int16_t part = 0;              // the part its members belong to
  int16_t first_beat = 0;
  int32_t first_tick = 0;
  // Events whose glyph is a capital (stem up, rests included) and those in lower case.
  int stems_up = 0;
  int stems_down = 0;
  // The pitches the group's notes span; a rest has none, so a group of rests has no range.
  std::optional<int32_t> lowest;
  std::optional<int32_t> highest;

  // Adds a member; the first one gives the group its beat and tick.
  void add_member(int16_t slot, const ScoreEvent& event);
  // Counts the event toward the stem majority and the pitch range.
  void count_event(const ScoreEvent& event);
};

// The music font's small digit for a group of 2 to 9 positions; failure 9 for any other.
int32_t tuplet_number_glyph(int positions);

// The note value the members of a group of n positions take: quavers for 2 and 3, semiquavers for
// 4 to 7, demisemiquavers for 8; nothing for 9, whose members keep their own.
std::optional<float> tuplet_member_duration(int positions);

// Appends the group's tuplet mark (kind 14) as the bar's last event: at the first member's beat
// and tick, Duration the span's code, Value its chord notes, EntryX its members, Flags pending.Flags
// with the group's part (pending.Flags keeps that). The number stands 400 above the highest
// note (not above StaffY 100, glyph in lower case) when more of its events have their stems up,
// else 500 below the lowest (not below 1400), the height taken under the page's opening clef; a
// group without notes takes the middle line. The mark gets an event id of its own and its locator
// entry, as every event entered does. A count beyond Max_Events_Per_Bar grows the slots.
void append_tuplet_mark(const RhythmContext& ctx, const TupletGroup& group, float span_code);

// Spreads the members over `span` ticks from the group's first beat and tick: each member at a
// later time than the one before it moves span / n on (past tick 64 into the next beat; 64 itself
// stays), members at one time (a chord) keep one time. Each member gets the TupletMember flag and
// its glyph again, its stem kept, and unless `keep_durations` the group's note value:
// `member_duration` when given, else the one tuplet_member_duration gives for its positions.
// Note_Name and the pending glyph are left changed, the palette's tool registers never (a rest of a part
// stands at the pointer's height, as it did when it was entered there). A member that fails is skipped and
// the failure kept in `scope`.
void retime_tuplet_members(const RhythmContext& ctx, const TupletGroup& group, double span,
                           bool keep_durations, FailureScope& scope,
                           std::optional<float> member_duration = std::nullopt);

}  // namespace vellora
