#include "score/undo_snapshot.h"

#include "score/registers.h"
#include "score/score_tables.h"

namespace vellora {

void Notation_Save_Undo(ScoreTables& score, const Registers& reg) {
  take_undo_snapshot(score, reg.Current_Page);
}

}  // namespace vellora
