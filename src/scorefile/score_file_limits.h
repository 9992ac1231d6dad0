#pragma once
// What the score file reader refuses, asked of a score an import has filled: what the program
// makes, it can load again.

#include <optional>
#include <string>

#include "score/score_file_room.h"  // score_file_cells
#include "score/score_tables.h"

namespace vellora {

// Why a saved copy of the score would be refused on loading: too large, or an event whose beat,
// tick or id the file cannot hold. Nothing when it would load.
std::optional<std::string> score_file_refusal(const ScoreTables& score);

// Whether the score with one page more (each stave's opening clef, key and time numbered anew)
// would still load: within the cells and event numbers of a score file, and so within the pages a
// score can count.
bool score_file_takes_another_page(const ScoreTables& score);

}  // namespace vellora
