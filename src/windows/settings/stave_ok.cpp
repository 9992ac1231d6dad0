// The Stave tab's OK: reads the tab, has its settings applied to the score (a new empty score when
// one is pending or the stave count changed) and shows what came of them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "config/program_folder.h"
#include "editing/stave_settings.h"
#include "windows/braille/braille_window.h"
#include "windows/common/save_question.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

bool SettingsDialog::stave_choices_changed() const {
  bool changed = kept_at_open_ && kept_at_open_->stave_names != staff_name_box.items();
  if (kept_at_open_)
    for (int stave = 0; stave < ctx_.score.Staves_Per_System; ++stave)
      for (const int column : {StaveColumn::Program, StaveColumn::Channel})
        changed = changed || kept_at_open_->stave_table(stave, column) != Stave_Table(stave, column);
  return changed;
}

void SettingsDialog::stave_tab_ok_click() {
  // The braille window is emptied below: edits in it that are saved nowhere are offered for
  // saving first, unless File New, whose score this completes, has asked already.
  const bool asked_by_new = kept_before_new_.has_value();
  if (!asked_by_new && ctx_.braille_window.holds_unsaved_edits() &&
      !ask_to_save_current_work(ctx_.save_question))
    return;

  FailureScope scope("Form3_Command1_Click");
  const bool new_score = apply_stave_tab(scope);
  // A new score's cursor stands at its start; the bar of the score before is not put back.
  close_dialog(new_score);
  ctx_.notation_window.show();
  ui::report_failures(ctx_.dialogs, scope);
}

bool SettingsDialog::apply_stave_tab(FailureScope& scope) {
  StaveSettings settings;
  settings.staves = static_cast<int16_t>(std::max(staves_in_box(), 1));
  if (settings.staves != ctx_.score.Staves_Per_System) New_Score_Pending = true;
  // The box shows at least one two-bar system for every stave of a new score.
  if (New_Score_Pending && leading_number(bars_per_page_box.text()) < 2.0 * settings.staves)
    bars_per_page_box.set_text(std::to_string(2 * settings.staves));
  settings.new_score = New_Score_Pending;
  // File New asked about the work of the score it replaces; a stave count changed elsewhere did not.
  settings.file_new_asked = kept_before_new_.has_value();
  settings.openings_shown = stave_openings_shown_;
  settings.bars_per_page = leading_number(bars_per_page_box.text());
  settings.tempo = leading_number(tempo_box.text());
  settings.choices_changed = stave_choices_changed();

  const AppliedStaveSettings applied = apply_stave_settings(ctx_, Stave_Table, settings, scope);
  ctx_.frame.show_tempo(std::to_string(ctx_.settings.Score_Tempo));
  scope.step([&] {
    if (applied.new_score) {
      ctx_.braille_window.clear_document();
    } else {
      ctx_.braille_window.braille_box.set_text({});
      ctx_.braille_window.keep_as_made();
    }
  });
  if (applied.new_score) {
    std::error_code ec;
    std::filesystem::remove(ctx_.settings.Program_Folder / kSnapshotFile, ec);
  }
  New_Score_Pending = false;
  kept_before_new_.reset();
  finish_stave_settings(ctx_, ctx_.doc, applied, scope);
  return applied.new_score;
}

void SettingsDialog::complete_new_score() {
  if (!New_Score_Pending) return;
  // File New asked about the work it replaces; what the Stave tab shows makes the new score, as
  // its own OK would make it.
  FailureScope scope("Form3_Command1_Click");
  apply_stave_tab(scope);
  // What the dialog kept at its opening belongs to the score that is gone: the cursor stays at the
  // new score's start when the dialog closes.
  kept_at_open_.reset();
  ctx_.notation_window.show();
  ui::report_failures(ctx_.dialogs, scope);
}

}  // namespace vellora
