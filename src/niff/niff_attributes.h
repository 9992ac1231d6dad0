#pragma once
// The NIFF chunks that set what is in force on a staff: clefs (clef events), key and time
// signatures and numeric tempo marks (the bar records, from which each page's opening events are
// written at the end), tempo texts (expression events) and bar lines (double and final bars become
// bar-line events; single ones only count the bars).

namespace vellora {

class Application;

void niff_clef(Application& app);
void niff_key_signature(Application& app);
void niff_time_signature(Application& app);
void niff_tempo(Application& app);
void niff_bar_line(Application& app);

}  // namespace vellora
