#pragma once
// The chords at the times an edit moved notes from or to, ordered again as a load orders them.
//
// An edit that moves notes in time (a deletion that closes the gap, a note moved by a drag or by
// Event Info) changes what stands together at the times the notes left and reached. A load orders
// the chords at every time of every bar: an added note moved away from its chord notes leaves them
// without a base, and a load makes the highest of them one; notes moved onto a chord of their part
// join it. The score an edit leaves is the score its file loads back as.

#include <cstdint>
#include <vector>

#include "score/time_in_bar.h"

namespace vellora {

struct EditContext;
struct ScoreTables;

// A time in one bar of the score.
struct BarTime {
  int16_t page = 0, stave = 0, bar = 0;
  TimeInBar at;
  bool operator==(const BarTime&) const = default;
};

// The time of each note of a bar (of every kind: chords are made of them), by event id.
struct NoteTime {
  int32_t id = 0;
  TimeInBar at;
};
std::vector<NoteTime> note_times(const ScoreTables& score, int16_t page, int16_t stave, int16_t bar);

// The times of the bar that a note of `before` left or now stands at, when its time changed.
std::vector<BarTime> times_notes_moved(const ScoreTables& score, int16_t page, int16_t stave, int16_t bar,
                                       const std::vector<NoteTime>& before);

// Orders the chords at each of `times` once, every note keeping its length whatever the edit mode
// and the length in hand. Current_Page, Current_Stave and Current_Bar are as they were afterwards.
void order_chords_at_times(const EditContext& ctx, const std::vector<BarTime>& times);

}  // namespace vellora
