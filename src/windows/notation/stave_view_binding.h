#pragma once
// Binds the stave views' mouse, key and focus handlers to the notation window's pictures.

#include <functional>

#include "windows/notation/stave_view_context.h"

namespace vellora {

class NotationWindow;

// Every stave picture of notation_window, made now or later, runs the handlers in the context `context`
// gives at the time of the event. An event that arrives while a handler runs is dropped: an edit
// runs to its end before the next mouse or key event is handled.
void bind_stave_views(NotationWindow& notation_window, std::function<StaveViewContext()> context,
                      StaveViewState& state);

}  // namespace vellora
