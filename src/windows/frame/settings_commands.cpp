// The main frame's commands that open the settings dialog on one of its tabs, and File New, whose
// new score the dialog's Stave tab completes.

#include <algorithm>

#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "score/score_event.h"
#include "windows/braille/braille_window.h"
#include "windows/common/save_question.h"
#include "windows/dialogs/title_page_window.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// The Stave-tab controls that only a new score may change: bars per page, key, tempo, stave count
// and time signature, each box with its arrows (arrows left on would step a box that is off).
void enable_new_score_controls(SettingsDialog& f, bool enabled) {
  for (ui::Control* control :
       {static_cast<ui::Control*>(&f.bars_per_page_box), static_cast<ui::Control*>(&f.bars_per_page_spin),
        static_cast<ui::Control*>(&f.key_box), static_cast<ui::Control*>(&f.tempo_spin),
        static_cast<ui::Control*>(&f.tempo_box), static_cast<ui::Control*>(&f.staves_spin),
        static_cast<ui::Control*>(&f.staves_box), static_cast<ui::Control*>(&f.beats_spin),
        static_cast<ui::Control*>(&f.beats_box), static_cast<ui::Control*>(&f.beat_unit_spin),
        static_cast<ui::Control*>(&f.beat_unit_box)})
    control->set_enabled(enabled);
}

}  // namespace

void SettingsDialog::stave_settings_command() {
  enable_new_score_controls(*this, false);
  FailureScope scope("StaveSet_Click");
  scope.step([&] { Defaults_Write_Config(preferences(), kSnapshotFile); });
  ui::report_failures(ctx_.dialogs, scope);
  open_on_tab(SettingsTab::Stave, &stave_tab_ok);
}

// The other tabs' commands keep the score in hand: on the Stave tab they lead to, what only a new
// score may change is off, however the dialog was last opened (at start-up, by File New).
void SettingsDialog::open_keeping_the_score(int tab, ui::CommandButton* ok_button) {
  enable_new_score_controls(*this, false);
  open_on_tab(tab, ok_button);
}
void SettingsDialog::bar_settings_command() { open_keeping_the_score(SettingsTab::Bar, &bar_tab_ok); }
void SettingsDialog::braille_settings_command() {
  open_keeping_the_score(SettingsTab::Braille, &braille_tab_ok);
}
void SettingsDialog::embosser_settings_command() {
  open_keeping_the_score(SettingsTab::Embosser, &embosser_tab_ok);
}
void SettingsDialog::printer_settings_command() {
  open_keeping_the_score(SettingsTab::Printer, &printer_tab_ok);
}
void SettingsDialog::midi_setup_command() { open_keeping_the_score(SettingsTab::Midi, &midi_tab_ok); }

void SettingsDialog::new_score_command() {
  // Only work that is saved nowhere is offered for saving: an untouched or saved score, and braille
  // that Translate can make again, are let go without a question.
  if (!ask_to_save_unsaved_work(ctx_.save_question, ctx_.braille_window.holds_unsaved_edits())) return;
  // The score and settings of now come back if the new score is cancelled.
  keep_state_before_new();
  FailureScope scope("New_Click");
  const bool made = scope.step([&] {
    Defaults_Write_Config(preferences(), kSnapshotFile);
    Defaults_Read_Config(preferences(), kPreferencesFile);
  });
  if (!made) {
    give_back_state_before_new();
    ui::report_failures(ctx_.dialogs, scope);
    return;
  }
  Defaults_Read_Style(preferences());
  enable_new_score_controls(*this, true);
  // The time boxes show the time the preferences give the new score, which OK makes its time
  // unless the transcriber types another: empty, they would make it 4/4 whatever the preferences say.
  show_time_word(static_cast<int16_t>(time_sig_word(ctx_.layout.Time_Sig_Num, ctx_.layout.Time_Sig_Den)));
  ctx_.title_page_window.title_box.set_text("");
  ctx_.title_page_window.title_box.set_sel_alignment(ui::Alignment::Centre);
  ctx_.settings.Interval_Direction.fill(0);
  New_Score_Pending = true;
  open_on_tab(SettingsTab::Stave, nullptr);
  ctx_.braille_window.set_caption("Braille - Untitled");
  ctx_.notation_window.set_caption("Notation - Untitled");
  reset_event_ids(ctx_.score);
  for (int i = 0; i < kTextStringCount; ++i) ctx_.score.Text_Strings(i).clear();
}

}  // namespace vellora
