#pragma once
// The score with the note-name tables that spell its pitches.

#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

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
  template <class Holder>
  ScorePitchContext(const Holder& c) : ScorePitchContext(c.score, c.reg, c.pitch, c.dialogs) {}
};

}  // namespace vellora
