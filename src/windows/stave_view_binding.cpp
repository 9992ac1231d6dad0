/*
 * Connects the mouse, focus and key events of the stave views to the Picture1_ handlers, all
 * through one shared guard. An event that arrives while a handler is still running is dropped, not
 * queued. Each event let through gets a context made at that moment, so nothing in it is left over
 * from an earlier event.
 */
#include "windows/stave_view_binding.h"

#include <memory>
#include <utility>

#include "windows/notation_window.h"
#include "windows/stave_view_keys.h"
#include "windows/stave_view_mouse.h"
#include "windows/stave_view_pointer.h"

namespace vellora {

namespace {

// Runs a handler unless another one is still running.
class OneAtATime {
 public:
  OneAtATime(std::function<StaveViewContext()> context, StaveViewState& state)
      : context_(std::move(context)), state_(state) {}

  template <typename Handler, typename... Args>
  void run(Handler handler, Args&&... args) {
    if (state_.handling) return;
    state_.handling = true;
    // The destructor clears the flag also when the handler throws; otherwise every later event
    // would be dropped.
    struct Release {
      bool& flag;
      ~Release() { flag = false; }
    } release{state_.handling};
    handler(context_(), std::forward<Args>(args)...);
  }

 private:
  std::function<StaveViewContext()> context_;
  StaveViewState& state_;
};

}  // namespace

void bind_stave_views(NotationWindow& Form1, std::function<StaveViewContext()> context,
                      StaveViewState& state) {
  // The handlers share ownership of the guard, so it lives as long as they do. It holds the state
  // by reference, so the state must outlive them.
  auto guard = std::make_shared<OneAtATime>(std::move(context), state);
  NotationWindow::StaveViewHandlers& h = Form1.stave_view;
  h.MouseDown = [guard](int i, const ui::MouseEvent& e) { guard->run(Picture1_MouseDown, i, e); };
  h.MouseMove = [guard](int i, const ui::MouseEvent& e) { guard->run(Picture1_MouseMove, i, e); };
  h.MouseUp = [guard](int i, const ui::MouseEvent& e) { guard->run(Picture1_MouseUp, i, e); };
  h.Click = [guard](int i) { guard->run(Picture1_Click, i); };
  h.DblClick = [guard](int i) { guard->run(Picture1_DblClick, i); };
  h.GotFocus = [guard](int i) { guard->run(Picture1_GotFocus, i); };
  h.LostFocus = [guard](int i) { guard->run(Picture1_LostFocus, i); };
  h.KeyDown = [guard](int i, int key, int shift) { guard->run(Picture1_KeyDown, i, key, shift); };
  h.KeyPress = [guard](int i, int& ascii) { guard->run(Picture1_KeyPress, i, ascii); };
  h.KeyUp = [guard](int i, int key, int shift) { guard->run(Picture1_KeyUp, i, key, shift); };
}

}  // namespace vellora
