// File Load Midi: the save question, the file dialog, the file read and checked whole, a fresh
// score from the preferences, the import, and the score made ready to edit: stave views, tuplets,
// the rebuild, every bar in order, the first page and, with Immediate Translation on, the braille.

#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "editing/score_rebuild.h"
#include "midi/midi_import.h"
#include "midi/midi_import_context.h"
#include "rhythm/tuplet_marking.h"
#include "score/bar_ordering.h"
#include "windows/braille_styles.h"
#include "windows/braille_window.h"
#include "windows/main_frame.h"
#include "windows/notation_window.h"
#include "windows/preferences_file.h"
#include "windows/progress_window.h"
#include "windows/save_question.h"
#include "windows/settings_dialog.h"

namespace vellora {

namespace {

// The score just imported, made ready: views, tuplets, rebuild, bar order, first page, braille.
void finish_import(const MidiImportContext& app, MainFrame& frame, NotationWindow& notation,
                   BrailleWindow& braille, FailureScope& scope) {
  ScoreTables& score = app.score;
  Registers& reg = app.reg;
  app.tool.Current_Part = 0;
  reg.Score_Changed = true;
  reg.Current_Page = 0;
  scope.step([&] { app.ports.Unload_Stave_Views(); });
  scope.step([&] { app.ports.Notation_DefineStaves(); });
  scope.step([&] { Notation_Mark_Tuplets(app); });
  scope.step([&] {
    reg.Rebuild_Pending = true;
    reg.Rebuild_First_Stave = 0;
    reg.Rebuild_Last_Stave = static_cast<int16_t>(score.Staves_Per_System - 1);
    Notation_Rebuild_Score(app);
  });
  scope.step([&] {
    const int bars = score.Bars_Per_Page();
    for (reg.Current_Page = 0; reg.Current_Page <= score.Last_Page; ++reg.Current_Page)
      for (reg.Current_Stave = 0; reg.Current_Stave < score.Staves_Per_System; ++reg.Current_Stave)
        for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar)
          Notation_ReOrder(app, reg.Current_Stave, reg.Current_Bar);
  });
  // The pass above leaves its loop registers one past the last stave and bar: the cursor starts
  // on the first bar of the first stave, where Play and the links look for it.
  reg.Current_Page = 0;
  reg.Current_Stave = 0;
  reg.Current_Bar = 1;
  scope.step([&] { app.ports.Set_Pic_Height(); });
  notation.request_page_redraw();
  // The old score's braille goes with it; the new score has none until it is translated, and its
  // empty window is put away as at start-up, so that it cannot come back in front of the notation.
  scope.step([&] {
    braille.clear_document();
    braille.hide();
  });
  if (app.settings.Immediate_Translation) scope.step([&] { frame.Translate_Click(); });
  // The new score is what the transcriber sees, also where a translation had hidden the notation.
  notation.set_window_state(ui::WindowState::Maximized);
  notation.show();
}

}  // namespace

void MainFrame::MDIForm_MIDI_Click() {
  const MidiImportContext app = ctx_.midi_import();
  // The import replaces the score and empties the braille window: either holding work saved
  // nowhere is offered for saving first.
  const bool unsaved = app.reg.Score_Changed || ctx_.Form2.holds_unsaved_edits();
  if (unsaved && !ask_to_save_current_work(ctx_.save_question())) return;
  skip_failure([&] { app.ports.Midi_Midi_Off(); });
  CommonDialog1.file_name.clear();
  const std::optional<std::string> chosen =
      CommonDialog1.show_open(app.dialogs, "Load MIDI File", "MIDI Files (*.mid)|*.mid");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { app.ports.Midi_Midi_On(); });
    return;
  }
  CommonDialog1.initial_dir = ui::folder_of(*chosen);
  // The file is read and checked before anything of the open score changes.
  app.ports.show_busy_pointer(ui::MousePointer::Hourglass);
  const std::optional<MidiFile> file = read_midi_for_import(app, *chosen);
  if (!file) {
    app.ports.show_busy_pointer(ui::MousePointer::Default);
    skip_failure([&] { app.ports.Midi_Midi_On(); });
    return;
  }
  File_Path = *chosen;

  FailureScope scope("MDIForm_MIDI_Click");
  Clear_Tools();
  Clear_Buttons();
  app.tool.Edit_Mode = EditMode::ModeNone;
  ctx_.Form1.refresh();
  refresh();
  scope.step([&] { Defaults_Read_Config(ctx_.Form3.preferences(), kPreferencesFile); });
  scope.step([&] { Defaults_Read_Style(ctx_.Form3.preferences()); });
  reset_event_ids(app.score);
  ctx_.braille_layout().braille_music.PrintMarkTable.redim({0});
  app.settings.Interval_Direction.fill(0);
  scope.step([&] { Midi_Midi_Load(app, *file); });
  app.progress.hide();
  // The import's own failures are not reported.
  scope.clear();
  finish_import(app, *this, ctx_.Form1, ctx_.Form2, scope);
  app.ports.show_busy_pointer(ui::MousePointer::Default);
  ui::report_failures(app.dialogs, scope);
  skip_failure([&] { app.ports.Midi_Midi_On(); });
  ctx_.Form1.set_caption("Notation - Untitled");
}

}  // namespace vellora
