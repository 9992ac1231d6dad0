// File Load Midi: the save question, the file dialog, the file read and checked whole, a fresh
// score from the preferences, the import, and the score made ready to edit: stave views, tuplets,
// the rebuild, every bar in order, the first page and, with Immediate Translation on, the braille.
// The open score is kept until the import has made a score that can be saved and loaded again;
// an import that fails in any way puts it back and says why.

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "base/error_box.h"
#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "editing/score_rebuild.h"
#include "midi/import_ties.h"
#include "midi/midi_import.h"
#include "midi/midi_import_context.h"
#include "rhythm/tuplet_marking.h"
#include "score/bar_ordering.h"
#include "score/kept_score.h"
#include "score/open_score_reset.h"
#include "score/score_file_room.h"
#include "score/undo_snapshot.h"
#include "scorefile/score_file_limits.h"
#include "windows/braille/braille_window.h"
#include "windows/common/save_question.h"
#include "windows/dialogs/progress_window.h"
#include "windows/frame/main_frame.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/braille_styles.h"
#include "windows/settings/preferences_file.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// One step of readying the score: a failure is reported at the end, but want of memory ends the
// import.
template <typename Step>
void ready_step(FailureScope& scope, Step&& body) {
  scope.step(std::forward<Step>(body));
  if (scope.number() == kFailureOutOfMemory) throw std::bad_alloc();
}

// The score just imported, made ready: views, tuplets, rebuild, bar order.
void ready_import(const MidiImportContext& app, FailureScope& scope) {
  ScoreTables& score = app.score;
  Registers& reg = app.reg;
  app.tool.Current_Part = 0;
  reg.Score_Changed = true;
  reg.Current_Page = 0;
  ready_step(scope, [&] { app.ports.Unload_Stave_Views(); });
  ready_step(scope, [&] { app.ports.Notation_DefineStaves(); });
  ready_step(scope, [&] { Notation_Mark_Tuplets(app); });
  ready_step(scope, [&] {
    reg.Rebuild_Pending = true;
    reg.Rebuild_First_Stave = 0;
    reg.Rebuild_Last_Stave = static_cast<int16_t>(score.Staves_Per_System - 1);
    Notation_Rebuild_Score(app);
  });
  ready_step(scope, [&] { place_ties_at_their_notes(score); });
  ready_step(scope, [&] {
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
  // The tuplet pass took a snapshot of the page half made: Undo must not put that back.
  forget_undo_snapshot(score);
}

// Why the score the import made cannot be taken, or nothing: a score a score file could not load
// again is no import.
std::optional<std::string> refusal_of_import(const ScoreTables& score) {
  const std::optional<std::string> refusal = score_file_refusal(score);
  if (!refusal) return std::nullopt;
  if (!score_file_takes_events(score, 0, 0)) return midi_refusal_text(MidiRefusal::TooLarge);
  return "LOAD ERROR\r" + *refusal + "\rUnable to continue Loading \r";
}

}  // namespace

void MainFrame::MDIForm_MIDI_Click() {
  const MidiImportContext app = ctx_.file.midi_import();
  // The import replaces the score and empties the braille window: either holding work saved
  // nowhere is offered for saving first.
  if (!ask_to_save_unsaved_work(ctx_.file.save_question(), ctx_.Form2.holds_unsaved_edits())) return;
  skip_failure([&] { app.ports.Midi_Midi_Off(); });
  const std::optional<std::string> chosen =
      CommonDialog1.choose_to_open(app.dialogs, "Load MIDI File", "MIDI Files (*.mid)|*.mid");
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
  std::optional<KeptScore> kept;
  try {
    kept.emplace(app.score, app.reg, app.layout, app.tool, app.settings, app.doc);
  } catch (const std::bad_alloc&) {
    return give_up(midi_refusal_text(MidiRefusal::NoMemory));
  }
  File_Path = *chosen;

  FailureScope scope("MDIForm_MIDI_Click");
  std::optional<std::string> refusal;
  try {
    Clear_Tools();
    Clear_Buttons();
    app.tool.Edit_Mode = EditMode::ModeNone;
    ctx_.Form1.refresh();
    refresh();
    forget_open_score(app.score, app.reg, app.tool, app.settings, app.doc);
    scope.step([&] { Defaults_Read_Config(ctx_.Form3.preferences(), kPreferencesFile); });
    scope.step([&] { Defaults_Read_Style(ctx_.Form3.preferences()); });
    // Each imported stave writes its chords in the direction of the clef the import gives it, the
    // chord order of the import and its rebuild as well as the braille.
    app.settings.Interval_Direction.fill(0);
    reset_event_ids(app.score);
    Midi_Midi_Load(app, *file);
    app.progress.hide();
    // The import's own failures are not reported: each skipped only what it could not write.
    scope.clear();
    ready_import(app, scope);
    refusal = refusal_of_import(app.score);
  } catch (const MidiScoreTooLarge&) {
    refusal = midi_refusal_text(MidiRefusal::TooLarge);
  } catch (const std::bad_alloc&) {
    refusal = midi_refusal_text(MidiRefusal::NoMemory);
  } catch (const Failure& failure) {
    refusal = error_box_text("Midi_Midi_Load", failure.number());
  }
  app.progress.hide();

  if (refusal) {
    // Whatever the import made goes; the score kept comes back, shown as it was.
    kept->put_back();
    kept.reset();
    app.ports.show_document();
    skip_failure([&] { app.ports.Unload_Stave_Views(); });
    skip_failure([&] { app.ports.Notation_DefineStaves(); });
    skip_failure([&] { app.ports.Set_Pic_Height(); });
    ctx_.Form1.request_page_redraw();
    return give_up(*refusal);
  }
  kept.reset();
  scope.step([&] { app.ports.Set_Pic_Height(); });
  ctx_.Form1.request_page_redraw();
  scope.step([&] { show_new_score(); });
  if (app.settings.Immediate_Translation) scope.step([&] { Translate_Click(); });
  // The new score is what the transcriber sees, also where a translation had hidden the notation.
  ctx_.Form1.set_window_state(ui::WindowState::Maximized);
  ctx_.Form1.show();
  app.ports.show_busy_pointer(ui::MousePointer::Default);
  ui::report_failures(app.dialogs, scope);
  skip_failure([&] { app.ports.Midi_Midi_On(); });
  ctx_.Form1.set_caption("Notation - Untitled");
}

void MainFrame::show_new_score() {
  ctx_.file.braille_music.PrintMarkTable.redim({0});
  ctx_.Form2.clear_document();
  ctx_.Form2.hide();
  ctx_.Form1.set_window_state(ui::WindowState::Maximized);
  ctx_.Form1.show();
}

}  // namespace vellora
