// The Stave tab's OK: applies the tab to the score, making a new empty score when one is pending
// or the stave count changed.

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "config/program_folder.h"
#include "editing/score_rebuild.h"
#include "editing/tie_slur_tool.h"
#include "windows/braille/braille_window.h"
#include "windows/common/save_question.h"
#include "windows/notation/notation_window.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

namespace {

// What the tab writes into a score in hand: the stave header and the clef, key and time that open
// every stave on every page. Once they differ, the score holds work to save.
std::vector<ScoreEvent> stave_openings(const ScoreTables& score) {
  std::vector<ScoreEvent> openings;
  for (int page = 0; page <= score.Last_Page; ++page)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
      openings.push_back(score.event(page, stave, 0, 0));  // the stave header
      for (int slot = 1; slot <= 3; ++slot) openings.push_back(score.event(page, stave, 1, slot));
    }
  return openings;
}

}  // namespace

void SettingsDialog::Form3_Stave_OK() {
  ScoreTables& score = ctx_.score;
  Registers& reg = ctx_.reg;
  Settings& settings = ctx_.settings;
  // The braille window is emptied below: edits in it that are saved nowhere are offered for
  // saving first, unless File New, whose score this completes, has asked already.
  const bool asked_by_new = kept_before_new_.has_value();
  if (!asked_by_new && ctx_.Form2.holds_unsaved_edits() && !ask_to_save_current_work(ctx_.save_question))
    return;

  FailureScope scope("Form3_Command1_Click");
  const int16_t staves = static_cast<int16_t>(std::max(staves_in_box(), 1));
  if (staves != score.Staves_Per_System) New_Score_Pending = true;
  bool new_score = false;
  if (New_Score_Pending) {
    scope.step([&] { ctx_.ports.Unload_Stave_Views(); });
    const ScoreTables score_before = score;
    new_score = scope.step([&] {
      if (leading_number(Text1.text()) < 2.0 * staves) Text1.set_text(std::to_string(2 * staves));
      // Whole two-bar systems for every stave; the box keeps the number as typed.
      const int16_t max_bars =
          to_i16(int_floor(leading_number(Text1.text()) / 2 / staves) * 2 * static_cast<double>(staves));
      try {
        score.Staves_Per_System = staves;
        score.Max_Bars_Per_Page = max_bars;
        score.Max_Events_Per_Bar = kNewScoreEventsPerBar;
        score.Last_Page = 0;
        Dimension_Score_Tables(score, score.Bars_Per_Page() * (score.Last_Page + 1));
      } catch (...) {
        score = score_before;  // no half-made score
        throw;
      }
      reg.Current_Page = 0;
      reg.Cursor_Tick = 0;
      forget_pending_slur(ctx_.tool);
    });
  }

  std::vector<ScoreEvent> openings_before;
  if (!new_score) scope.step([&] { openings_before = stave_openings(score); });
  // The voices, channels and stave names chosen since the tab opened: the score file keeps them
  // too.
  bool chosen_since_open = kept_at_open_ && kept_at_open_->stave_names != Combo3.items();
  if (kept_at_open_)
    for (int stave = 0; stave < score.Staves_Per_System; ++stave)
      for (const int column : {StaveColumn::Program, StaveColumn::Channel})
        scope.step([&] {
          if (kept_at_open_->stave_table(stave, column) != Stave_Table(stave, column))
            chosen_since_open = true;
        });
  scope.step([&] { settings.Score_Tempo = to_i32(leading_number(Text4.text())); });
  if (settings.Score_Tempo <= 0) settings.Score_Tempo = 120;
  ctx_.frame.show_tempo(std::to_string(settings.Score_Tempo));

  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    const int16_t clef = Stave_Table(stave, StaveColumn::Clef);
    const int16_t key = Stave_Table(stave, StaveColumn::Key);
    const int16_t time_sig = Stave_Table(stave, StaveColumn::TimeSig);
    // The clef from the current page to the last; key and time on the current page.
    for (int page = reg.Current_Page; page <= score.Last_Page; ++page) {
      scope.step([&] {
        score.stave_header(page, stave).Kind = clef;
        ScoreEvent& event = score.event(page, stave, 1, 1);
        event.Kind = EventKind::Clef;
        event.Value = clef;
        event.Duration = 35;
      });
      if (new_score) scope.step([&] { score.count(page, stave, 1) = 3; });
    }
    scope.step([&] {
      ScoreEvent& header = score.stave_header(reg.Current_Page, stave);
      header.Beat = key;
      header.Ticks = time_sig;
      ScoreEvent& key_event = score.event(reg.Current_Page, stave, 1, 2);
      key_event.Kind = EventKind::KeySig;
      key_event.Value = key;
      key_event.Duration = 12;
      ScoreEvent& time_event = score.event(reg.Current_Page, stave, 1, 3);
      time_event.Kind = EventKind::TimeSig;
      time_event.Value = time_sig;
      time_event.Duration = 75;
    });
  }

  // The working time signature is the first stave's.
  const int32_t word = Stave_Table(0, StaveColumn::TimeSig);
  LayoutRegisters& layout = ctx_.layout;
  if (word == CommonTime) {
    layout.Time_Sig_Num = layout.Time_Sig_Den = 4;
  } else if (word == AllaBreve) {
    layout.Time_Sig_Num = layout.Time_Sig_Den = 2;
  } else {
    layout.Time_Sig_Num = static_cast<int16_t>(word & 255);
    if (layout.Time_Sig_Num == 0) layout.Time_Sig_Num = 4;
    layout.Time_Sig_Den = static_cast<int16_t>((word - (word & 255)) / 256);
    if (layout.Time_Sig_Den == 0) layout.Time_Sig_Den = 4;
  }

  if (new_score) {
    scope.step([&] {
      int32_t time_sig = time_sig_word(layout.Time_Sig_Num, layout.Time_Sig_Den);
      if (word == CommonTime || word == AllaBreve) time_sig = word;
      score.Bar_Table(1) = BarInfo{time_sig, to_i16(static_cast<long long>(settings.Score_Tempo)), 0,
                                   Stave_Table(0, StaveColumn::Key)};
      for (int i = 2; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i) = score.Bar_Table(i - 1);
    });
  }
  scope.step([&] {
    if (new_score) {
      ctx_.Form2.clear_document();
    } else {
      ctx_.Form2.Text1.set_text({});
      ctx_.Form2.keep_as_made();
    }
  });
  if (new_score) {
    // The new score has been saved nowhere: Save asks for a name of its own.
    ctx_.doc.File_Path.clear();
    scope.step([&] { ctx_.ports.Notation_DefineStaves(); });
    std::error_code ec;
    std::filesystem::remove(settings.Program_Folder / kSnapshotFile, ec);
    // What failed while the old score was taken apart no longer matters.
    scope.clear();
  }
  New_Score_Pending = false;
  kept_before_new_.reset();
  if (reg.Rebuild_Pending) {
    const float duration = ctx_.tool.Duration_Code;
    scope.step([&] { Notation_Rebuild_Score(ctx_); });
    ctx_.tool.Duration_Code = duration;
  }
  if (!new_score)
    scope.step([&] {
      if (chosen_since_open || stave_openings(score) != openings_before) reg.Score_Changed = true;
    });
  // The page shows at once what the tab made of the score: the new score in its new stave views,
  // or the clefs, keys and times written into the score in hand.
  scope.step([&] { ctx_.ports.redraw_page(); });
  close_dialog();
  ctx_.Form1.show();
  ui::report_failures(ctx_.dialogs, scope);
}

}  // namespace vellora
