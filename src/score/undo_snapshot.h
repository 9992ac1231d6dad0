#pragma once

namespace vellora {

class Application;

// Takes the undo snapshot of Current_Page before an edit. A failure passes to the caller, which
// reports it under its own name.
void Notation_Save_Undo(Application& app);

}  // namespace vellora
