#pragma once
// An expression typed or chosen in the Dynamics/Expression Editor entered into the score: a
// dynamic, words, a sign of the music font, or a tremolo or articulation written as characters.

#include <string>

#include "score/entry_point.h"
#include "score/event_place.h"

namespace vellora {

struct EditContext;

enum class ExpressionEntry {
  // Nothing to enter: the text is empty.
  Empty,
  // Every entry of the text table is in use: nothing was entered.
  TableFull,
  Entered,
};

// Enters `text` as an expression (kind 20) at `place` with the palette's part, its text in the
// lowest free entry of the text table. A tremolo stroke or an articulation written as characters
// stands on the note grid: its time is that of the grid point (Quantise) nearest the x of `at`,
// which moves there, in a bar measured before (Bar_Left, Bar_Left_Room, Beat_Width); any other
// text keeps the time of `place`. `slashed_turn` marks a turn to be drawn slashed (the plain-font
// flag). Words stand at the height expression_words_height gives them, a sign where `at` is; the
// y of `at` is as it was afterwards. The insertion stands the cursor on the expression. The palette's
// tool registers are not changed; Cur_Flags is 0 first, whatever comes of it, and Score_Changed is
// set once the table took the text.
ExpressionEntry insert_expression(const EditContext& ctx, const std::string& text, bool slashed_turn,
                                  const EventPlace& place, EntryPoint& at);

}  // namespace vellora
