#include "editing/stave_settings.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/edit_context.h"
#include "editing/score_rebuild.h"
#include "editing/tie_slur_tool.h"
#include "score/open_score_reset.h"
#include "score/score_document.h"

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

// One empty page of `staves` staves and whole two-bar systems for every stave; the cursor at the
// start of it and no slur half made. A score that cannot be made leaves `score_before` in hand.
void make_empty_score(const EditContext& ctx, const StaveSettings& settings,
                      const ScoreTables& score_before) {
  ScoreTables& score = ctx.score;
  const int16_t staves = settings.staves;
  const double bars = std::max(settings.bars_per_page, 2.0 * staves);
  const int16_t max_bars = to_i16(int_floor(bars / 2 / staves) * 2 * static_cast<double>(staves));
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
  // Where the score before stood is no place in the new one: the status area, the stave views and
  // the Bar tab would tell of a bar nobody chose.
  cursor_to_start(ctx.reg);
  forget_pending_slur(ctx.tool);
}

// The clef from the current page to the last; key and time on the current page. A new score's
// first bars hold those three events only. In a score in hand a column the table holds as it was
// shown is not written: the score keeps its own clef, key or time there, whatever the stave's
// header or a later page holds.
void write_stave_openings(const EditContext& ctx, const StaveTable& stave_table, bool new_score,
                          const std::optional<StaveTable>& shown, FailureScope& scope) {
  ScoreTables& score = ctx.score;
  const int16_t current_page = ctx.reg.Current_Page;
  for (int stave = 0; stave < score.Staves_Per_System; ++stave) {
    const auto asked = [&](int column) {
      return new_score || !shown || (*shown)(stave, column) != stave_table(stave, column);
    };
    // The sign in slot `slot` of bar 1 of the page, with the room it takes.
    const auto write_sign = [&](int page, int slot, int16_t kind, int16_t value, float room) {
      ScoreEvent& sign = score.event(page, stave, 1, slot);
      sign.Kind = kind;
      sign.Value = value;
      sign.Duration = room;
    };
    const int16_t clef = stave_table(stave, StaveColumn::Clef);
    const int16_t key = stave_table(stave, StaveColumn::Key);
    const int16_t time_sig = stave_table(stave, StaveColumn::TimeSig);
    for (int page = current_page; page <= score.Last_Page && asked(StaveColumn::Clef); ++page) {
      scope.step([&] {
        score.stave_header(page, stave).Kind = clef;
        write_sign(page, 1, EventKind::Clef, clef, 35);
      });
    }
    if (new_score)
      for (int page = current_page; page <= score.Last_Page; ++page)
        scope.step([&] { score.count(page, stave, 1) = 3; });
    if (asked(StaveColumn::Key))
      scope.step([&] {
        score.stave_header(current_page, stave).Beat = key;
        write_sign(current_page, 2, EventKind::KeySig, key, 12);
      });
    if (asked(StaveColumn::TimeSig))
      scope.step([&] {
        score.stave_header(current_page, stave).Ticks = time_sig;
        write_sign(current_page, 3, EventKind::TimeSig, time_sig, 75);
      });
  }
}

// The working time signature from a time word; a count of 0 is taken as 4.
void set_working_time(LayoutRegisters& layout, int32_t word) {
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
}

// Every bar record of a new score: the working time (common time and alla breve as such), the
// tempo and the first stave's key.
void fill_new_bar_records(const EditContext& ctx, const StaveTable& stave_table, int32_t word) {
  ScoreTables& score = ctx.score;
  int32_t time_sig = time_sig_word(ctx.layout.Time_Sig_Num, ctx.layout.Time_Sig_Den);
  if (word == CommonTime || word == AllaBreve) time_sig = word;
  score.Bar_Table(1) = BarInfo{time_sig, to_i16(static_cast<long long>(ctx.settings.Score_Tempo)), 0,
                               stave_table(0, StaveColumn::Key)};
  for (int i = 2; i <= score.Bar_Table.upper(); ++i) score.Bar_Table(i) = score.Bar_Table(i - 1);
}

}  // namespace

AppliedStaveSettings apply_stave_settings(const EditContext& ctx, const StaveTable& stave_table,
                                          const StaveSettings& settings, FailureScope& scope) {
  ScoreTables& score = ctx.score;
  AppliedStaveSettings applied{.choices_changed = settings.choices_changed,
                               .file_new_asked = settings.file_new_asked};
  if (settings.new_score || settings.staves != score.Staves_Per_System) {
    scope.step([&] { ctx.ports.Unload_Stave_Views(); });
    const ScoreTables score_before = score;
    applied.new_score = scope.step([&] { make_empty_score(ctx, settings, score_before); });
  }
  if (!applied.new_score) scope.step([&] { applied.openings_before = stave_openings(score); });
  scope.step([&] { ctx.settings.Score_Tempo = to_i32(settings.tempo); });
  if (ctx.settings.Score_Tempo <= 0) ctx.settings.Score_Tempo = 120;

  write_stave_openings(ctx, stave_table, applied.new_score, settings.openings_shown, scope);
  // The working time signature is the first stave's.
  const int32_t word = stave_table(0, StaveColumn::TimeSig);
  set_working_time(ctx.layout, word);
  if (applied.new_score) scope.step([&] { fill_new_bar_records(ctx, stave_table, word); });
  return applied;
}

void finish_stave_settings(const EditContext& ctx, ScoreDocument& doc, const AppliedStaveSettings& applied,
                           FailureScope& scope) {
  Registers& reg = ctx.reg;
  if (applied.new_score) {
    // The new score has been saved nowhere: Save asks for a name of its own.
    doc.File_Path.clear();
    scope.step([&] { ctx.ports.Notation_DefineStaves(); });
    // What failed while the old score was taken apart no longer matters.
    scope.clear();
  }
  if (reg.Rebuild_Pending) scope.step([&] { Notation_Rebuild_Score(ctx); });
  // A new score is as untouched as the one at start-up once the work it replaced was offered for
  // saving. Otherwise that work is gone unsaved: the changed mark stays, so that Exit, Load and File
  // New still ask before anything else is let go.
  if (applied.new_score && applied.file_new_asked) reg.Score_Changed = false;
  if (!applied.new_score)
    scope.step([&] {
      if (applied.choices_changed || stave_openings(ctx.score) != applied.openings_before)
        reg.Score_Changed = true;
    });
  // The page shows at once what the tab made of the score: the new score in its new stave views,
  // or the clefs, keys and times written into the score in hand.
  scope.step([&] { ctx.ports.redraw_page(); });
}

}  // namespace vellora
