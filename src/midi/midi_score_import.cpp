#include "midi/midi_score_import.h"

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "base/error_box.h"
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

MidiScoreImport Midi_Import_Score(const MidiImportContext& app, MidiFile& file, const std::string& path,
                                  FailureScope& scope) {
  std::optional<KeptScore> kept;
  try {
    kept.emplace(app.score, app.reg, app.layout, app.tool, app.settings, app.doc);
  } catch (const std::bad_alloc&) {
    return {MidiScoreOutcome::NotBegun, midi_refusal_text(MidiRefusal::NoMemory)};
  }
  app.doc.File_Path = path;

  std::optional<std::string> refusal;
  try {
    app.midi_ports.clear_tools();
    app.tool.Edit_Mode = EditMode::ModeNone;
    app.midi_ports.refresh_windows();
    forget_open_score(app.score, app.reg, app.tool, app.settings, app.doc);
    scope.step([&] { app.midi_ports.read_preferences(kPreferencesFile); });
    scope.step([&] { app.midi_ports.read_style(); });
    // Each imported stave writes its chords in the direction of the clef the import gives it, the
    // chord order of the import and its rebuild as well as the braille.
    app.settings.Interval_Direction.fill(0);
    reset_event_ids(app.score);
    // The palette shows the length of the last note or rest placed, as it does after a note is
    // entered by hand.
    if (const std::optional<float> length = Midi_Midi_Load(app, file)) app.tool.Duration_Code = *length;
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
    return {MidiScoreOutcome::PutBack, std::move(*refusal)};
  }
  kept.reset();
  scope.step([&] { app.ports.Set_Pic_Height(); });
  return {};
}

}  // namespace vellora
