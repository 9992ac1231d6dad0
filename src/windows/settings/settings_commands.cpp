// The main frame's commands that open the settings dialog on one of its tabs, and File New, whose
// new score the dialog's Stave tab completes.

#include <algorithm>

#include "app/application.h"
#include "windows/save_question.h"
#include "base/failure_scope.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"
#include "config/program_folder.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// The Stave-tab controls that only a new score may change: bars per page, key, tempo, stave count
// and time signature.
void enable_new_score_controls(SettingsDialog& f, bool enabled) {
  for (ui::Control* control :
       {static_cast<ui::Control*>(&f.Text1), static_cast<ui::Control*>(&f.Combo5),
        static_cast<ui::Control*>(&f.SpinButton2), static_cast<ui::Control*>(&f.Text4),
        static_cast<ui::Control*>(&f.SpinButton1), static_cast<ui::Control*>(&f.Text2),
        static_cast<ui::Control*>(&f.SpinButton3), static_cast<ui::Control*>(&f.Text5),
        static_cast<ui::Control*>(&f.SpinButton4), static_cast<ui::Control*>(&f.Text6)})
    control->set_enabled(enabled);
}

}  // namespace

void MainFrame::StaveSet_Click() {
  SettingsDialog& f = app_.Form3;
  enable_new_score_controls(f, false);
  FailureScope scope("StaveSet_Click");
  scope.step([&] { Defaults_Write_Config(app_, kSnapshotFile); });
  ui::report_failures(app_.dialogs, scope);
  f.open_on_tab(SettingsTab::Stave, &f.Command1);
}

void MainFrame::Bar_Set_Click() { app_.Form3.open_on_tab(SettingsTab::Bar, &app_.Form3.Command12); }
void MainFrame::BrailleSet_Click() { app_.Form3.open_on_tab(SettingsTab::Braille, &app_.Form3.Command9); }
void MainFrame::Embosser_Set_Click() { app_.Form3.open_on_tab(SettingsTab::Embosser, &app_.Form3.Command3); }
void MainFrame::Printer_Set_Click() { app_.Form3.open_on_tab(SettingsTab::Printer, &app_.Form3.Command5); }
void MainFrame::MidiSetup_Click() { app_.Form3.open_on_tab(SettingsTab::Midi, &app_.Form3.Command7); }

void MainFrame::New_Click() {
  if (!ask_to_save_current_work(app_)) return;
  SettingsDialog& f = app_.Form3;
  // The score and settings of now come back if the new score is cancelled.
  f.keep_state_before_new();
  FailureScope scope("New_Click");
  const bool made = scope.step([&] {
    Defaults_Write_Config(app_, kSnapshotFile);
    Defaults_Read_Config(app_, kPreferencesFile);
  });
  if (!made) {
    f.give_back_state_before_new();
    ui::report_failures(app_.dialogs, scope);
    return;
  }
  Defaults_Read_Style(app_);
  enable_new_score_controls(f, true);
  f.Text5.set_text("");
  f.Text6.set_text("");
  app_.Form7.RichTextBox1.set_text("");
  app_.Form7.RichTextBox1.set_sel_alignment(ui::Alignment::Centre);
  app_.settings.Interval_Direction.fill(0);
  f.New_Score_Pending = true;
  f.open_on_tab(SettingsTab::Stave, nullptr);
  app_.Form2.set_caption("Braille - Untitled");
  app_.Form1.set_caption("Notation - Untitled");
  reset_event_ids(app_.score);
  for (int i = 0; i < kTextStringCount; ++i) app_.score.Text_Strings(i).clear();
}

}  // namespace vellora
