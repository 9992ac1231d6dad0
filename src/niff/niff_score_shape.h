#pragma once
// The score as a whole during a NIFF import: its shape from the file's staves, pages made as the
// bars reach them, the key and time of each page's opening events at the end of the data, and a
// short first bar taken as a pick-up.

namespace vellora {

struct NiffContext;

// A score bigger than this many cells (pages x staves x bars x slots) is refused: the import
// fails rather than take memory no score needs.
inline constexpr long long kNiffMaxScoreCells = 1LL << 22;

// Makes the empty score for the file: NIFF_Staff_Count staves (fewer than 1 make 2, more than 16
// make 16), the bars per page that shape gives, the stave list "(Staff  n)", one page with each
// stave's treble clef, C major and 4/4 in bar 1, tempo 120, and bars counted as 4/4 until a time
// signature says otherwise. Every event read before is dropped.
void NIFFRead_Setup_Staves(const NiffContext& ctx);

// Appends pages until Current_Page exists, copies the opening time signature into the current
// stave's bar 1 and orders its bars and chords there. The position registers and the pending
// event are as before afterwards.
void NIFFRead_Ensure_Page(const NiffContext& ctx);

// Writes the key and time of each page's first bar (from Bar_Table, grown with copies as far as
// the last page reaches) into that page's opening events, stave headers and the stave table.
void NIFFRead_End_Of_Data(const NiffContext& ctx);

// A first bar whose notes, rests and tuplets of no part fill less than the time signature is a
// pick-up: its events move to the end of the bar and the bars are numbered from 0 (doc.First_Bar_Number).
// A first bar with nothing of no part in it is no pick-up.
void NIFFRead_Pickup_Bar(const NiffContext& ctx);

// Fails (7) when a score of `pages` pages and `slots` slots per bar would pass kNiffMaxScoreCells.
void check_niff_score_room(const NiffContext& ctx, long long pages, long long slots);

}  // namespace vellora
