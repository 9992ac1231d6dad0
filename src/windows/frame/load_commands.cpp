// File Load for every file kind that replaces the score: the score file, a Standard MIDI File and
// a NIFF file. Each command asks the one question about unsaved work, lets the user pick the file
// and shows what the subsystem of its kind says; reading the file and making the score is the
// subsystem's. The open score is kept until the file has been read whole: a file refused leaves
// it as it was.

#include <optional>
#include <string>

#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "midi/midi_import.h"
#include "midi/midi_import_context.h"
#include "midi/midi_score_import.h"
#include "niff/niff_context.h"
#include "niff/niff_import.h"
#include "scorefile/load_score_file.h"
#include "scorefile/score_file_context.h"
#include "windows/braille/braille_window.h"
#include "windows/common/save_question.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"

namespace vellora {

bool MainFrame::may_replace_open_work() {
  // Braille edited and saved nowhere is work lost as much as a changed score: the import empties
  // the braille window.
  return ask_to_save_unsaved_work(ctx_.file.save_question(), ctx_.braille_window.holds_unsaved_edits());
}

void MainFrame::Load_Score_File() {
  const ScoreFileContext file = ctx_.file.score_file();
  if (!Command_Line.empty()) {
    const std::string path = file.doc.take_command_line_path();
    skip_failure([&] { file.ports.Midi_Close(); });
    load_score_from(file, path);
    return;
  }

  if (!may_replace_open_work()) return;
  skip_failure([&] { file.ports.Midi_Close(); });
  const std::optional<std::string> chosen =
      file_dialog.choose_to_open(file.dialogs, "Load Vellora File", "Vellora Files (*.vel)|*.vel");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { file.ports.Midi_Open(); });
    return;
  }
  // The tools are released and the windows repainted, so the dialog leaves no trace.
  Clear_Tools();
  Clear_Buttons();
  ctx_.notation_window.refresh();
  refresh();
  if (!load_score_from(file, *chosen)) return;
  // Loaded from the menu: nothing unsaved, and no translation after every edit until asked for.
  file.settings.Immediate_Translation = false;
  if (ui::MenuItem* item = find_menu("Imm_Trans")) item->set_checked(false);
  file.reg.Score_Changed = false;
}

void MainFrame::MDIForm_MIDI_Click() {
  const MidiImportContext app = ctx_.file.midi_import();
  if (!may_replace_open_work()) return;
  skip_failure([&] { app.ports.Midi_Midi_Off(); });
  const std::optional<std::string> chosen =
      file_dialog.choose_to_open(app.dialogs, "Load MIDI File", "MIDI Files (*.mid)|*.mid");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { app.ports.Midi_Midi_On(); });
    return;
  }
  const auto give_up = [&](const std::string& message) {
    app.ports.show_busy_pointer(ui::MousePointer::Default);
    if (!message.empty())
      app.dialogs.message_box(message, ui::MsgButtons::Ok, ui::MsgIcon::Critical, ui::kAppTitle);
    skip_failure([&] { app.ports.Midi_Midi_On(); });
  };
  // The file is read and checked before anything of the open score changes.
  app.ports.show_busy_pointer(ui::MousePointer::Hourglass);
  std::optional<MidiFile> file = read_midi_for_import(app, *chosen);
  if (!file) return give_up("");

  FailureScope scope("MDIForm_MIDI_Click");
  const MidiScoreImport import = Midi_Import_Score(app, *file, *chosen, scope);
  if (import.outcome != MidiScoreOutcome::Imported) {
    if (import.outcome == MidiScoreOutcome::PutBack) ctx_.notation_window.request_page_redraw();
    return give_up(import.refusal);
  }
  ctx_.notation_window.request_page_redraw();
  scope.step([&] { show_new_score(); });
  if (app.settings.Immediate_Translation) scope.step([&] { Translate_Click(); });
  // The new score is what the transcriber sees, also where a translation had hidden the notation.
  ctx_.notation_window.set_window_state(ui::WindowState::Maximized);
  ctx_.notation_window.show();
  app.ports.show_busy_pointer(ui::MousePointer::Default);
  ui::report_failures(app.dialogs, scope);
  skip_failure([&] { app.ports.Midi_Midi_On(); });
  ctx_.notation_window.set_caption("Notation - Untitled");
}

void MainFrame::MDIForm_Niff_Click() {
  const NiffContext niff = ctx_.file.niff();
  // The import reads the file File_Path names; a file refused leaves the open score's name, so that
  // a later Save never proposes the file that was refused.
  const std::string open_path = File_Path;
  if (!Command_Line.empty()) {
    File_Path = niff.doc.take_command_line_path();
    skip_failure([&] { niff.ports.Midi_Close(); });
    if (!NIFFRead_Import(niff)) File_Path = open_path;
    return;
  }

  if (!may_replace_open_work()) return;
  skip_failure([&] { niff.ports.Midi_Midi_Off(); });
  const std::optional<std::string> chosen =
      file_dialog.choose_to_open(niff.dialogs, "Load NIF File", "NIF Files (*.nif)|*.nif");
  if (!chosen || chosen->empty()) {
    skip_failure([&] { niff.ports.Midi_Midi_On(); });
    return;
  }
  File_Path = *chosen;
  const bool imported = NIFFRead_Import(niff, [&] {
    niff.niff_ports.clear_tools();
    niff.tool.Edit_Mode = EditMode::ModeNone;
    niff.niff_ports.refresh_windows();
    // A fresh empty score from the preferences, and the style in force read again.
    FailureScope scope("MDIForm_Niff_Click");
    scope.step([&] { niff.niff_ports.read_preferences(kPreferencesFile); });
    scope.step([&] { niff.niff_ports.read_style(); });
    ui::report_failures(niff.dialogs, scope);
  });
  if (!imported) File_Path = open_path;
}

void MainFrame::show_new_score() {
  ctx_.file.braille_music.PrintMarkTable.redim({0});
  ctx_.braille_window.clear_document();
  ctx_.braille_window.hide();
  ctx_.notation_window.set_window_state(ui::WindowState::Maximized);
  ctx_.notation_window.show();
}

}  // namespace vellora
