// The Translate command: the whole score into braille music, laid out into the braille window.

#include <array>

#include "base/failure_scope.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/score_translation.h"
#include "ui/dialog_service.h"
#include "windows/braille/braille_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"

namespace vellora {

namespace {

constexpr const char* kReplaceEditedBraille =
    "The braille has been edited since it was made, and the edits are not saved.\r"
    "Translate again and replace the edited braille?";

// The busy pointer over the windows for as long as the command runs, also when a step fails.
class BusyPointers {
 public:
  explicit BusyPointers(std::array<ui::Window*, 3> windows) : windows_(windows) {
    for (ui::Window* window : windows_) window->set_mouse_pointer(ui::MousePointer::Hourglass);
  }
  BusyPointers(const BusyPointers&) = delete;
  BusyPointers& operator=(const BusyPointers&) = delete;
  ~BusyPointers() {
    for (ui::Window* window : windows_) window->set_mouse_pointer(ui::MousePointer::Default);
  }

 private:
  std::array<ui::Window*, 3> windows_;
};

}  // namespace

void MainFrame::Translate_Click() {
  const BrailleLayoutContext app = ctx_.translate.braille_layout();
  if (!translation_may_start(app)) return;
  const BusyPointers busy({this, &ctx_.translate.notation_window, &ctx_.translate.braille_window});
  BrailleWindow& braille_window = ctx_.translate.braille_window;
  // The window keeps the braille as laid out, before the temporary events leave the score.
  const bool translated = translate_score(app, [&] {
    ctx_.translate.Build_Braille_Page_Lyrics();
    braille_window.keep_as_made();
  });
  if (!translated || braille_window.visible()) return;
  ctx_.translate.notation_window.hide();
  braille_window.set_window_state(ui::WindowState::Maximized);
  braille_window.show();
}

bool MainFrame::may_replace_braille() {
  if (!ctx_.translate.braille_window.holds_unsaved_edits()) return true;
  return ctx_.translate.dialogs.message_box(kReplaceEditedBraille, ui::MsgButtons::YesNo,
                                            ui::MsgIcon::Question, ui::kAppTitle) == ui::MsgAnswer::Yes;
}

void MainFrame::translate_from_menu() {
  if (!may_replace_braille()) return;
  FailureScope scope("Translate_Click");
  scope.step([&] { Translate_Click(); });
  ui::report_failures(ctx_.translate.dialogs, scope);
}

}  // namespace vellora
