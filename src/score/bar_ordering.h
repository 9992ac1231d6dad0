#pragma once
// Puts the events of one bar into the slot order everything that walks a bar relies on: by time,
// and at one time by part and by a fixed ranking of classes of events.

#include <cstdint>

#include "score/pitch_tables.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

// What ordering a bar works on: the bar's events and their locators (written), the registers it
// leaves the last event and the key in, the pitch tables that tell which letters the key alters,
// and the error box. Made from any context holding these.
struct BarOrderContext {
  ScoreTables& score;
  Registers& reg;
  const PitchTables& pitch;
  ui::DialogService& dialogs;

  BarOrderContext(ScoreTables& s, Registers& r, const PitchTables& p, ui::DialogService& d)
      : score(s), reg(r), pitch(p), dialogs(d) {}
  template <class Holder>
  BarOrderContext(const Holder& c) : BarOrderContext(c.score, c.reg, c.pitch, c.dialogs) {}
};

// Orders bar `bar` (from 1) of stave `stave` on Current_Page. On the way it carries written
// accidentals to the later notes of the same Value in the bar, clears the highlight bit of every
// event, rewrites the locator slot of every event it places and loads Key_Sig with the bar's key.
// Afterwards the Draw_ registers and Work_Part hold the event that was in the bar's last slot
// (kind bits only, accidental as carried) and Loop_Slot is 0. A bar outside the score is left as
// it is; failures are reported once at the end in the standard error box.
void Notation_ReOrder(const BarOrderContext& ctx, int16_t stave, int16_t bar);

}  // namespace vellora
