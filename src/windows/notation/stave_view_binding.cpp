/*
 * Connects the stave pictures' mouse, key and focus ports to the free functions that handle them.
 * Each event passes through one shared guard, which builds a context for it, runs the handler and
 * then refreshes the pictures whose canvas revision moved. The busy flag lives in the caller's
 * StaveViewState, so an event raised while another is being handled is dropped, not queued.
 */
#include "windows/notation/stave_view_binding.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "windows/notation/notation_window.h"
#include "windows/notation/stave_view_keys.h"
#include "windows/notation/stave_view_mouse.h"
#include "windows/notation/stave_view_pointer.h"

namespace vellora {

namespace {

// Runs a handler unless another one is still running; afterwards every stave picture drawn into
// shows what it now holds (a bar drawn again is no signal of its own).
class OneAtATime {
 public:
  OneAtATime(NotationWindow& notation_window, std::function<StaveViewContext()> context,
             StaveViewState& state)
      : notation_window_(notation_window), context_(std::move(context)), state_(state) {}

  template <typename Handler, typename... Args>
  void run(Handler handler, Args&&... args) {
    if (state_.handling) return;
    state_.handling = true;
    // Clears the flag on every way out, an exception included; left set, it would block all later
    // events. It runs at the end of run, so events raised by the refreshes below are dropped too.
    struct Release {
      bool& flag;
      ~Release() { flag = false; }
    } release{state_.handling};
    std::vector<std::pair<ui::PictureBox*, uint64_t>> drawn;
    drawn.reserve(static_cast<std::size_t>(notation_window_.stave_views.count()));
    notation_window_.stave_views.for_each(
        [&drawn](int, ui::PictureBox& p) { drawn.emplace_back(&p, p.canvas().revision()); });
    handler(context_(), std::forward<Args>(args)...);
    for (const auto& entry : drawn) {
      // A picture the handler unloaded is gone from the array.
      ui::PictureBox* changed = nullptr;
      // The stored address is only compared, never followed, since its picture may be gone. A
      // revision of 7 before and 9 after gives one refresh; 7 and 7 gives none.
      notation_window_.stave_views.for_each([&entry, &changed](int, ui::PictureBox& p) {
        if (&p == entry.first && p.canvas().revision() != entry.second) changed = &p;
      });
      if (changed != nullptr) changed->refresh();
    }
  }

 private:
  NotationWindow& notation_window_;
  std::function<StaveViewContext()> context_;
  StaveViewState& state_;
};

}  // namespace

void bind_stave_views(NotationWindow& notation_window, std::function<StaveViewContext()> context,
                      StaveViewState& state) {
  // The lambdas share ownership of the guard, but it holds the window and the state by reference:
  // both must outlive the bound ports.
  auto guard = std::make_shared<OneAtATime>(notation_window, std::move(context), state);
  NotationWindow::StaveViewHandlers& h = notation_window.stave_view;
  h.MouseDown = [guard](int i, const ui::MouseEvent& e) { guard->run(stave_view_mouse_down, i, e); };
  h.MouseMove = [guard](int i, const ui::MouseEvent& e) { guard->run(stave_view_mouse_move, i, e); };
  h.MouseUp = [guard](int i, const ui::MouseEvent& e) { guard->run(stave_view_mouse_up, i, e); };
  h.MouseLeave = [guard](int i) { guard->run(stave_view_mouse_leave, i); };
  h.Click = [guard](int i) { guard->run(stave_view_click, i); };
  h.DblClick = [guard](int i) { guard->run(stave_view_double_click, i); };
  h.GotFocus = [guard](int i) { guard->run(stave_view_got_focus, i); };
  h.LostFocus = [guard](int i) { guard->run(stave_view_lost_focus, i); };
  h.KeyDown = [guard](int i, int key, int shift) { guard->run(stave_view_key_down, i, key, shift); };
  // The key code stays a reference through run, so a change made by the handler reaches whoever
  // raised the event.
  h.KeyPress = [guard](int i, int& ascii) { guard->run(stave_view_key_press, i, ascii); };
  h.KeyUp = [guard](int i, int key, int shift) { guard->run(stave_view_key_up, i, key, shift); };
}

}  // namespace vellora
