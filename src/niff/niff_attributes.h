#pragma once
// The NIFF chunks that set what is in force on a staff: clefs (clef events), key and time
// signatures and numeric tempo marks (the bar records, from which each page's opening events are
// written at the end), tempo texts (expression events) and bar lines (double and final bars become
// bar-line events; single ones only count the bars).

#include <string>

namespace vellora {

struct NiffContext;
struct NiffReadState;

void niff_clef(const NiffContext& ctx);
void niff_key_signature(const NiffContext& ctx);
// Any time of a top number from 1 and a bottom number from 1 to 127 (four thirds, five sevenths,
// three sixty-fourths) is taken, and so are common time and alla breve. Any other (a top number of
// 0, a bottom number of 128 or more) is not: the time before it runs on, 4/4 before the first, and
// it is noted among the untaken times of the reading. A bottom number of 0 fails.
void niff_time_signature(const NiffContext& ctx);
// What the reader is told of the time signatures that were not taken; empty when every one was.
std::string untaken_times_text(const NiffReadState& niff);
void niff_tempo(const NiffContext& ctx);
void niff_bar_line(const NiffContext& ctx);

}  // namespace vellora
