// File Load for every file kind that replaces the score: the score file, a Standard MIDI File and
// a NIFF file. Each command asks the one question about unsaved work, lets the user pick the file
// and shows what the subsystem of its kind says; reading the file and making the score is the
// subsystem's. The open score is kept until the file has been read whole: a file refused leaves
// it as it was.

#include <optional>
#include <string>

#include "base/cp1252.h"
#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "midi/midi_file.h"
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
namespace {

// The file dialog of one kind of load, and how the MIDI output rests while the dialog is up: the
// first port stops it, the second starts it again when no file is chosen.
struct LoadDialog {
  const char* title;
  const char* filter;
  ui::Port<void()> EditPorts::*stop_midi;
  ui::Port<void()> EditPorts::*restart_midi;
};

constexpr LoadDialog kScoreFileDialog{"Load Vellora File", "Vellora Files (*.vel)|*.vel",
                                      &EditPorts::Midi_Close, &EditPorts::Midi_Open};
constexpr LoadDialog kMidiFileDialog{"Load MIDI File", "MIDI Files (*.mid)|*.mid", &EditPorts::Midi_Midi_Off,
                                     &EditPorts::Midi_Midi_On};
constexpr LoadDialog kNiffFileDialog{"Load NIF File", "NIF Files (*.nif)|*.nif", &EditPorts::Midi_Midi_Off,
                                     &EditPorts::Midi_Midi_On};

// The file named on the command line, taken without question or dialog, the MIDI output closed
// for the load; none when the program was started without one (or it has been taken).
std::optional<std::string> command_line_file(const EditContext& ctx, ScoreDocument& doc) {
  if (doc.Command_Line.empty()) return std::nullopt;
  std::string path = doc.take_command_line_path();
  skip_failure([&] { ctx.ports.Midi_Close(); });
  return path;
}

// The file the user picks to load, after the question about unsaved work; none when the user keeps
// the open work or picks nothing, and then the MIDI output is as it was.
std::optional<std::string> file_to_load(MainFrame& frame, const EditContext& ctx, const LoadDialog& dialog) {
  if (!frame.may_replace_open_work()) return std::nullopt;
  skip_failure([&] { (ctx.ports.*dialog.stop_midi)(); });
  std::optional<std::string> chosen =
      frame.file_dialog.choose_to_open(ctx.dialogs, dialog.title, dialog.filter);
  if (!chosen || chosen->empty()) {
    skip_failure([&] { (ctx.ports.*dialog.restart_midi)(); });
    return std::nullopt;
  }
  return chosen;
}

}  // namespace

bool MainFrame::may_replace_open_work() {
  // Braille edited and saved nowhere is work lost as much as a changed score: the import empties
  // the braille window.
  return ask_to_save_unsaved_work(ctx_.file.save_question(), ctx_.braille_window.holds_unsaved_edits());
}

void MainFrame::Load_Score_File() {
  const ScoreFileContext file = ctx_.file.score_file();
  if (const std::optional<std::string> named = command_line_file(file, file.doc)) {
    load_score_from(file, *named);
    return;
  }
  const std::optional<std::string> chosen = file_to_load(*this, file, kScoreFileDialog);
  if (!chosen) return;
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
  const std::optional<std::string> chosen = file_to_load(*this, app, kMidiFileDialog);
  if (!chosen) return;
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
  // Told once the score is there: the import takes the file whole but for what it had to drop.
  std::string dropped = midi_damage_text(*file);
  if (const std::string left_out = midi_left_out_text(*file); !left_out.empty())
    dropped += (dropped.empty() ? "" : "\r") + left_out;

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
  if (!dropped.empty())
    app.dialogs.message_box("The MIDI File " + utf8_to_cp1252(*chosen) + " has been imported.\r" + dropped,
                            ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
  skip_failure([&] { app.ports.Midi_Midi_On(); });
  ctx_.notation_window.set_caption("Notation - Untitled");
}

void MainFrame::MDIForm_Niff_Click() {
  const NiffContext niff = ctx_.file.niff();
  // The import reads the file File_Path names; a file refused leaves the open score's name, so that
  // a later Save never proposes the file that was refused.
  const std::string open_path = File_Path;
  if (const std::optional<std::string> named = command_line_file(niff, niff.doc)) {
    File_Path = *named;
    if (!NIFFRead_Import(niff)) File_Path = open_path;
    return;
  }
  const std::optional<std::string> chosen = file_to_load(*this, niff, kNiffFileDialog);
  if (!chosen) return;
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
