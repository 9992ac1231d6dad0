#pragma once
// The NIFF chunks that set what is in force on a staff: clefs (clef events), key and time
// signatures and numeric tempo marks (the bar records, from which each page's opening events are
// written at the end), tempo texts (expression events) and bar lines (double and final bars become
// bar-line events; single ones only count the bars).

namespace vellora {

struct NiffContext;

void niff_clef(const NiffContext& ctx);
void niff_key_signature(const NiffContext& ctx);
void niff_time_signature(const NiffContext& ctx);
void niff_tempo(const NiffContext& ctx);
void niff_bar_line(const NiffContext& ctx);

}  // namespace vellora
