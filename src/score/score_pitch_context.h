#pragma once
// The score with the note-name tables that spell its pitches.

#include <concepts>

#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a ScorePitchContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept ScorePitchHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// The score (its events and stave headers, written), the registers of the event in hand, the
// note-name tables that spell a pitch and tell which letters a key alters, and the error box.
// Ordering a bar (Notation_ReOrder, and the playback gathering that orders every played bar) and
// placing a beamed head (beamed_head_y, place_beam_group) take it. Made from any context holding
// these.
struct ScorePitchContext {
  ScoreTables& score;
  Registers& reg;
  const PitchTables& pitch;
  ui::DialogService& dialogs;

  ScorePitchContext(ScoreTables& s, Registers& r, const PitchTables& p, ui::DialogService& d)
      : score(s), reg(r), pitch(p), dialogs(d) {}
  template <ScorePitchHolder Holder>
  ScorePitchContext(const Holder& c) : ScorePitchContext(c.score, c.reg, c.pitch, c.dialogs) {}
};

}  // namespace vellora
