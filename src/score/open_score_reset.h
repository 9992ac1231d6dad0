#pragma once
// What a score opened from a file, or imported, starts from: nothing of the score that was open.
// Its texts, lyrics, bar braille, undo page, voices and channels, title, chord directions,
// position, event in hand, selection and a tie or slur half made all go, so that a file opened
// after another gives what it gives opened first. What the transcriber chose stays: the tools and
// the part new notes get, the preferences and the notation clipboard.

#include "score/registers.h"
#include "score/score_document.h"
#include "score/score_tables.h"
#include "score/settings.h"
#include "score/tool_state.h"

namespace vellora {

// Leaves an empty score of the open one's shape, one page of the new-score slot count, and the
// registers and stave table as the program starts with them and an empty title. The unsaved-work
// flags stay for the command that opens the file, and the document's stave names, first bar
// number and tempo for the reader to write.
void forget_open_score(ScoreTables& score, Registers& reg, ToolState& tool, Settings& settings,
                       ScoreDocument& doc);

// The two halves of forget_open_score, for a reader that has the new score in hand: it takes the
// open score's place (with the notation clipboard) at once, where an empty score made first would
// only be thrown away; and everything but the score is reset as forget_open_score resets it.
void take_score_in_place(ScoreTables& score, ScoreTables&& taken);
void forget_open_score_state(Registers& reg, ToolState& tool, Settings& settings, ScoreDocument& doc);

// The cursor at the first beat of the first bar of the first stave and page, in the first stave
// view, with no event chosen: where a score just opened or made stands.
void cursor_to_start(Registers& reg);

}  // namespace vellora
