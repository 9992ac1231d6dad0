#pragma once

namespace vellora {

struct ModelContext;

// Takes the undo snapshot of Current_Page before an edit. A failure passes to the caller, which
// reports it under its own name.
void Notation_Save_Undo(const ModelContext& ctx);

}  // namespace vellora
