// The Translate command: the whole score into braille music, laid out into the braille window.

#include <algorithm>
#include <array>

#include "base/failure_scope.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/music/bar_translation.h"
#include "braille/music/slur_preparation.h"
#include "braille/text/print_characters.h"
#include "ui/dialog_service.h"
#include "windows/braille/braille_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"

namespace vellora {

namespace {

constexpr const char* kReplaceEditedBraille =
    "The braille has been edited since it was made, and the edits are not saved.\r"
    "Translate again and replace the edited braille?";

// Puts back what the command changes for its run, also when a step fails: the temporary events
// leave the score, the pointers and the idle flag return, the current position is restored.
class TranslationRun {
 public:
  TranslationRun(const BrailleLayoutContext& app, std::array<ui::Window*, 3> windows)
      : app_(app),
        windows_(windows),
        page_(app.reg.Current_Page),
        stave_(app.reg.Current_Stave),
        bar_(app.reg.Current_Bar),
        line_(app.reg.Current_Line),
        duration_(app.tool.Duration_Code) {
    for (ui::Window* window : windows_) window->set_mouse_pointer(ui::MousePointer::Hourglass);
  }
  TranslationRun(const TranslationRun&) = delete;
  TranslationRun& operator=(const TranslationRun&) = delete;

  // The temporary events have left the score: nothing is left for the end of the run to remove.
  void temp_events_removed() { temp_events_left_ = false; }

  ~TranslationRun() {
    try {
      if (temp_events_left_) Braille_Remove_Temp_Events(app_);
    } catch (...) {
      // The removal walks the score's own bounds; nothing else can be done here.
    }
    for (ui::Window* window : windows_) window->set_mouse_pointer(ui::MousePointer::Default);
    app_.braille_music.Translation_Idle = true;
    // Also where the layout failed before it wrote the document.
    Finish_Translated_Bars(app_);
    app_.reg.Current_Page = page_;
    app_.reg.Current_Stave = stave_;
    app_.reg.Current_Bar = bar_;
    app_.reg.Current_Line = line_;
    app_.tool.Duration_Code = duration_;
  }

 private:
  BrailleLayoutContext app_;
  std::array<ui::Window*, 3> windows_;
  int16_t page_;
  int16_t stave_;
  int16_t bar_;
  int16_t line_;
  float duration_;
  bool temp_events_left_ = true;
};

// The width of the stave-name margin: the longest name of the score's staves as the braille writes
// it, bar over bar only.
int16_t stave_name_width(const BrailleLayoutContext& app) {
  if (app.settings.Braille_Format == 0) return 0;
  size_t width = 0;
  const std::vector<std::string>& names = app.doc.Stave_Names;
  for (int stave = 0; stave < app.score.Staves_Per_System && stave < static_cast<int>(names.size()); ++stave)
    width = std::max(width, braille_print(names[static_cast<size_t>(stave)]).size());
  return static_cast<int16_t>(std::min<size_t>(width, INT16_MAX));
}

}  // namespace

void MainFrame::Translate_Click() {
  const BrailleLayoutContext app = ctx_.translate.braille_layout();
  // While a braille layout runs (and lets the window system work), the score holds its temporary
  // events: no translation starts then.
  if (app.settings.Style_Combo_Busy || app.braille_layout.Layout_Running) return;
  TranslationRun run(app, {this, &ctx_.translate.notation_window, &ctx_.translate.braille_window});
  BrailleMusicState& state = app.braille_music;
  state.Translation_Idle = false;
  state.Retranslating = false;
  app.reg.Braille_Changed = true;
  if (app.settings.Show_Staff_Name) state.Stave_Name_Width = stave_name_width(app);

  Braille_Prepare_Slurs(app);
  ScoreTables& score = app.score;
  const int bars = score.Bars_Per_Page();
  state.PrintMarkTable.redim({bars * (score.Last_Page + 1)});
  state.Partial_First = 0;
  state.Partial_Last = 0;
  Translate_Score_Bars(app);

  ctx_.translate.Build_Braille_Page_Lyrics();
  ctx_.translate.braille_window.keep_as_made();
  Braille_Remove_Temp_Events(app);
  run.temp_events_removed();
  if (!ctx_.translate.braille_window.visible()) {
    ctx_.translate.notation_window.hide();
    ctx_.translate.braille_window.set_window_state(ui::WindowState::Maximized);
    ctx_.translate.braille_window.show();
  }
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
