#include "score/undo_snapshot.h"

#include "app/application.h"

namespace vellora {

void Notation_Save_Undo(Application& app) { take_undo_snapshot(app.score, app.reg.Current_Page); }

}  // namespace vellora
