#pragma once
// What the score file reader refuses, asked of a score before Save writes it and after an import
// has filled it: what the program saves, it can load again.

#include <optional>
#include <string>

#include "score/score_file_room.h"  // score_file_cells
#include "score/score_tables.h"

namespace vellora {

// Why a saved copy of the score would be refused on loading: too large, or a value the reader
// refuses, in the reader's own words (the item of the file that would hold it, and why). Nothing
// when it would load. Looks at every event: the edits ask score_file_takes_events instead.
std::optional<std::string> score_file_refusal(const ScoreTables& score);

// Whether the score with one page more (each stave's opening clef, key and time numbered anew)
// would still load: within the cells and event numbers of a score file, and so within the pages a
// score can count.
bool score_file_takes_another_page(const ScoreTables& score);

}  // namespace vellora
