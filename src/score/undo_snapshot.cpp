#include "score/undo_snapshot.h"

#include "score/model_context.h"

namespace vellora {

void Notation_Save_Undo(const ModelContext& ctx) { take_undo_snapshot(ctx.score, ctx.reg.Current_Page); }

}  // namespace vellora
