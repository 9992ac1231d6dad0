#pragma once
// Score files of older versions, brought to the present form while they load. Files before
// version 103 stored positions in bars of x/8 and x/16 on another grid, files before 116 those in
// bars of x/2; the first type of file (before 102) stored tie and slur partners as packed
// positions instead of linked events. Nothing is written back: the file changes only when the
// converted score is saved.

#include <cstdint>

#include "score/score_event.h"

namespace vellora {

struct ScoreFileContext;

// Version below which the first-type links are converted.
inline constexpr int kFirstTypeLinksBefore = 102;

// Moves one event just read to today's grid when its version and its bar's time signature call
// for it. Only kinds that stand at a time move; a highlighted event keeps its position. A
// position that no longer fits the Beat field is failure 6.
void convert_event_position(ScoreEvent& event, int version, int32_t time_word);

// The first-type conversion of the whole loaded score: every note, rest, chord note or added note
// with a packed partner gets a tie or slur to the event at that position, linked as the tie and
// slur tool links two notes, under Batch_Link_Mode, and every bar is re-ordered. A packed position outside
// the score, or naming no event, links nothing; the packed partner is cleared in every case.
void convert_first_type_links(const ScoreFileContext& ctx);

}  // namespace vellora
