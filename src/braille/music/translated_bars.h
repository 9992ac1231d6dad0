#pragma once
// The braille of every bar as the translation of the whole score made it, kept before the layout
// changes bars in place, with the state each bar's translation started from.

#include <string>

#include "base/table.h"
#include "braille/music/bar_start_state.h"

namespace vellora {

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
};

struct TranslatedBars {
  Table<TranslatedBar, 3> bars;  // (page, stave, bar)
  // The bars were translated from the score as it stands, and no translation has run since.
  bool current = false;
};

}  // namespace vellora
