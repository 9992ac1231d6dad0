#pragma once
// The braille of every bar as the translation of the whole score made it, kept before the layout
// changes bars in place, with the state each bar's translation started from and what it read of the
// score. The next translation takes again every bar that would start from the same state and read
// the same, so that an edit translates only the bars it reaches.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/table.h"
#include "braille/music/bar_start_state.h"
#include "braille/music/translation_inputs.h"

namespace vellora {

// A bar translated again for the start of a braille line: the state that translation started from
// and the braille and state it made. Only a repeatable translation is kept (no error box, no
// rehearsal mark), so translating the bar again from that state makes these and nothing else.
struct LineStartBar {
  BarStartState start;
  std::string braille;
  BarStartState after;
};

struct TranslatedBar {
  BarStartState start;
  std::string braille;
  // The bar's translation showed no error box and the bar holds no rehearsal mark (the one event a
  // translation again writes otherwise): translating it again from its start state makes this
  // braille and nothing else.
  bool repeatable = false;
  // The bar read the step of the last note it started from (Note_Midi_Step), and wrote a step.
  bool reads_start_step = true;
  bool writes_step = true;
  // What the bar read, kept only where a later edit translates again at once: a record without it
  // is never taken as reading the same.
  std::shared_ptr<const BarInputs> inputs;
  // The bar as the last layout translated it again at a line start, kept with the inputs and only
  // for as long as the bar, and the bars beside it, read the same.
  std::shared_ptr<const LineStartBar> line_start;
  bool operator==(const TranslatedBar&) const = default;
};

struct TranslatedBars {
  Table<TranslatedBar, 3> bars;  // (page, stave, bar)
  // What every bar read of the score, and the state the last bar of the last stave left.
  std::optional<ScoreInputs> score_inputs;
  BarStartState end;
  // The bars were translated from the score as it stands, and no translation has run since.
  bool current = false;

  // Counts the translations begun, so that a reader can tell whether the list below stands for
  // the changes since the translation it last read.
  uint64_t generation = 0;
  // The last translation kept what every bar read and translated only the bars in `translated`
  // (page, stave, bar), taking every other bar's braille from its record unchanged. False when it
  // translated every bar or kept no inputs: then no list says what changed.
  bool translated_listed = false;
  std::vector<std::array<int32_t, 3>> translated;
  // The bars whose records are never taken (not repeatable, writing the print marks, or keeping
  // no inputs), by their place in the translation's order (stave, then page, then bar), ascending;
  // meaningful while the records stand (score_inputs is set).
  std::vector<size_t> never_taken;

  bool operator==(const TranslatedBars&) const = default;
};

}  // namespace vellora
