#pragma once
// What the translation of a bar reads besides the state it starts from, kept with the bar's
// braille so that a later translation can tell whether translating the bar again would read the
// same: the bar's own events and, for each tie that starts in it, where the note it names stands;
// and what every bar reads, kept once for the whole score: the score's dimensions, the opening clef
// of each stave, the bar table, the text strings and the settings.

#include <cstdint>
#include <string>
#include <vector>

#include "base/table.h"
#include "score/score_event.h"
#include "score/settings.h"
#include "score/text_table.h"

namespace vellora {

struct ScoreTables;

struct BarInputs {
  std::vector<ScoreEvent> events;  // slots 1 .. the bar's count
  std::vector<EventLocation> tie_ends;
  // The bar writes the print page and system table, which every translation starts afresh.
  bool marks_print_pages = false;

  bool operator==(const BarInputs&) const = default;
};

// The inputs of bar (page, stave, bar) as the score holds them now.
BarInputs capture_bar_inputs(const ScoreTables& score, int page, int stave, int bar);

// Whether the bar's events and tie ends are those `inputs` holds, read without copying them.
bool bar_inputs_match(const BarInputs& inputs, const ScoreTables& score, int page, int stave, int bar);

struct ScoreInputs {
  int32_t last_page = -1;
  int32_t staves = 0;
  int32_t bars_per_page = 0;
  std::vector<int32_t> opening_clefs;  // the clef in force in every bar of the stave
  Table<BarInfo, 1> bar_table;
  TextTable text_strings;
  Settings settings;
  bool operator==(const ScoreInputs&) const = default;
};

ScoreInputs capture_score_inputs(const ScoreTables& score, const Settings& settings);

// Whether the score and the settings are those `inputs` holds, read without copying them.
bool score_inputs_match(const ScoreInputs& inputs, const ScoreTables& score, const Settings& settings);

}  // namespace vellora
