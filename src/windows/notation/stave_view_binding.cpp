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
  OneAtATime(NotationWindow& Form1, std::function<StaveViewContext()> context, StaveViewState& state)
      : Form1_(Form1), context_(std::move(context)), state_(state) {}

  template <typename Handler, typename... Args>
  void run(Handler handler, Args&&... args) {
    if (state_.handling) return;
    state_.handling = true;
    struct Release {
      bool& flag;
      ~Release() { flag = false; }
    } release{state_.handling};
    std::vector<std::pair<ui::PictureBox*, uint64_t>> drawn;
    Form1_.Picture1.for_each(
        [&drawn](int, ui::PictureBox& p) { drawn.emplace_back(&p, p.canvas().revision()); });
    handler(context_(), std::forward<Args>(args)...);
    for (const auto& entry : drawn) {
      // A picture the handler unloaded is gone from the array.
      ui::PictureBox* changed = nullptr;
      Form1_.Picture1.for_each([&entry, &changed](int, ui::PictureBox& p) {
        if (&p == entry.first && p.canvas().revision() != entry.second) changed = &p;
      });
      if (changed != nullptr) changed->refresh();
    }
  }

 private:
  NotationWindow& Form1_;
  std::function<StaveViewContext()> context_;
  StaveViewState& state_;
};

}  // namespace

void bind_stave_views(NotationWindow& Form1, std::function<StaveViewContext()> context,
                      StaveViewState& state) {
  auto guard = std::make_shared<OneAtATime>(Form1, std::move(context), state);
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
