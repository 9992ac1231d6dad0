#pragma once
// What the Stave tab's OK does to the score: a new empty score when one is asked for or the stave
// count changes, the tempo, and the clef, key and time that open every stave, from the stave table.
// It runs in two steps, so that the windows can show what the first made of the score (the tempo,
// an emptied braille window) before the stave views are made again and the score is rebuilt.

#include <cstdint>
#include <optional>
#include <vector>

#include "score/score_event.h"
#include "score/stave_table.h"

namespace vellora {

struct EditContext;
struct ScoreDocument;
class FailureScope;

struct StaveSettings {
  // 1 to 16 staves; another count than the score's makes a new score.
  int16_t staves = 1;
  // The bars a page of a new score holds, as typed: whole two-bar systems for every stave, at
  // least one each.
  double bars_per_page = 0;
  // As typed; none (0 or less) is 120.
  double tempo = 120;
  // A new empty score is asked for (File New).
  bool new_score = false;
  // File New asked about the work of the score in hand (and offered it for saving), so that a new
  // score made in its place starts with nothing to save.
  bool file_new_asked = false;
  // The clef, key and time of every stave as the tab showed them for the score in hand: a column
  // the user left as shown asks for nothing, and the score in hand keeps what it holds there. None:
  // every column is written.
  std::optional<StaveTable> openings_shown;
  // Voices, channels or stave names were chosen since the tab opened: the score file keeps them.
  bool choices_changed = false;
};

// What apply_stave_settings leaves for finish_stave_settings.
struct AppliedStaveSettings {
  // A new empty score was made.
  bool new_score = false;
  // As StaveSettings::choices_changed.
  bool choices_changed = false;
  // As StaveSettings::file_new_asked.
  bool file_new_asked = false;
  // The stave headers and the clef, key and time opening every stave of the score in hand before.
  std::vector<ScoreEvent> openings_before;
};

// Makes the new empty score when one is asked for or the stave count changes (its stave views
// unloaded first; a score that cannot be made leaves the one in hand whole), puts the tempo into
// the settings, writes the clef of every stave from the current page to the last and its key and
// time on the current page (in a score in hand, only those the table changed from what was shown),
// takes the first stave's time as the working time signature and gives
// every bar record of a new score that time, the tempo and the first stave's key.
AppliedStaveSettings apply_stave_settings(const EditContext& ctx, const StaveTable& stave_table,
                                          const StaveSettings& settings, FailureScope& scope);

// Completes what apply_stave_settings began: a new score has its stave views made, a file of its
// own still to come (the document's path emptied), and no failure of the score it replaced
// reported; a pending rebuild runs; a new score whose predecessor's work was let go holds nothing
// to save, one made in place of work never offered for saving keeps its changed mark, and a score
// in hand whose openings changed, or whose choices did, holds work to save; the page is drawn again.
void finish_stave_settings(const EditContext& ctx, ScoreDocument& doc, const AppliedStaveSettings& applied,
                           FailureScope& scope);

}  // namespace vellora
