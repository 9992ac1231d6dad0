#pragma once
// What beaming, chord heads and tuplets work on: the bar's events (their heads, beams and times
// written), the registers of the event in hand, the duration and part they lend for a moment to
// choose a head's character, the note-name tables that spell a member's pitch, and the error box.
// Made from any context holding these. A pass through the bars of a page in rising order may
// give it its clef walk, through which the heads find the clef in force; without one each head
// asks afresh.

#include <concepts>

#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "score/tool_state.h"
#include "ui/dialog_service.h"

namespace vellora {

class ClefWalk;

// What a holder must have to make a RhythmContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept RhythmHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.tool } -> std::convertible_to<ToolState&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

struct RhythmContext {
  ScoreTables& score;
  Registers& reg;
  ToolState& tool;
  const PitchTables& pitch;
  ui::DialogService& dialogs;
  ClefWalk* clef_walk = nullptr;

  RhythmContext(ScoreTables& s, Registers& r, ToolState& t, const PitchTables& p, ui::DialogService& d)
      : score(s), reg(r), tool(t), pitch(p), dialogs(d) {}
  template <RhythmHolder Holder>
  RhythmContext(const Holder& c) : RhythmContext(c.score, c.reg, c.tool, c.pitch, c.dialogs) {
    if constexpr (requires { c.clef_walk; }) clef_walk = c.clef_walk;
  }
};

}  // namespace vellora
