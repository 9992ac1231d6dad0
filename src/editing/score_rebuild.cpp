#include "editing/score_rebuild.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_int.h"
#include "base/leading_number.h"
#include "editing/edit_context.h"
#include "rhythm/auto_beam.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/entry_point.h"
#include "score/note_glyph.h"
#include "score/note_glyph_registers.h"
#include "score/pitch_spelling.h"
#include "score/warning_batch.h"

namespace vellora {
namespace {

// Whatever happens to the rebuild, the progress window goes and the page it borrowed comes back.
class RebuildRestore {
 public:
  explicit RebuildRestore(const EditContext& ctx) : ctx_(ctx), page_(ctx.reg.Current_Page) {}
  ~RebuildRestore() {
    ctx_.reg.Current_Page = page_;
    ctx_.reg.pending.Flags = 0;
    ctx_.progress.hide();
  }
  RebuildRestore(const RebuildRestore&) = delete;
  RebuildRestore& operator=(const RebuildRestore&) = delete;

 private:
  EditContext ctx_;
  int16_t page_;
};

// A multi-measure rest: an expression on stave 0 whose text is "@" and the count of bars it
// stands for (0 when no number follows).
bool multi_measure_rest(const ScoreTables& s, const ScoreEvent& e, int& bars) {
  if (e.kind_code() != EventKind::Expression) return false;
  const std::string& text = s.Text_Strings(e.GlyphChar);
  if (!text.starts_with('@')) return false;
  bars = int_floor_i32(leading_number(std::string_view(text).substr(1)));
  return true;
}

// Bar_Number_Offset(a): what the multi-measure rests of stave 0 before absolute bar a add to its
// printed number (a rest of n bars adds n - 1).
void set_bar_number_offsets(ScoreTables& s) {
  const int bars = s.Bars_Per_Page();
  s.Bar_Number_Offset.redim({bars * (s.Last_Page + 1)});
  int16_t sum = 0;
  for (int page = 0; page <= s.Last_Page; ++page) {
    for (int bar = 1; bar <= bars; ++bar) {
      s.Bar_Number_Offset(s.absolute_bar(page, bar)) = sum;
      for (int slot = 1; slot <= s.count(page, 0, bar); ++slot) {
        int rest_bars = 0;
        if (multi_measure_rest(s, s.event(page, 0, bar, slot), rest_bars)) sum = add16(sum, rest_bars - 1LL);
      }
    }
  }
}

using EventsAndKinds = std::vector<std::pair<int32_t, int16_t>>;

// Spells the note by the bar's key and its own accidental, and works out its head on the stave
// under the clef in force at it, found through `walk`. The note's time, flags and glyph are in the
// registers already.
void place_note_under_clef(const EditContext& ctx, ClefWalk& walk, ScoreEvent& e, int16_t page, int16_t stave,
                           int16_t bar) {
  Registers& reg = ctx.reg;
  // A pitch without a name leaves the name register as it is: the name of the note before
  // would place this one.
  reg.Note_Name.clear();
  name_note(ctx, page, bar);
  walk.get(ctx.score, reg, page, stave, bar);
  reg.Current_Page = page;
  // A note of no part entered with the right button keeps its reversed stem.
  EntryPoint at{.button = entered_button(e)};
  // A duration without a character of its own, or a pitch without a name, keeps the note's own
  // glyph and place, never those the note before it was given: a load rebuilds a score so, and
  // the score it saves must load the same.
  load_note_glyph(reg, e);
  // The head is drawn with the note's own length and part.
  Notation_Get_Note_Char(
      NoteCharContext{ctx.score, reg, e.Duration, static_cast<int16_t>(e.part()), ctx.dialogs}, at);
  store_note_glyph(reg, e);
  reg.Spell_Event_Accidental = 0;
}

// The registers the placing of a note reads from it, as place_notes sets them.
void load_note_registers(Registers& reg, const ScoreEvent& e) {
  reg.drawn.Value = e.Value;
  reg.pending.Beat = e.Beat;
  reg.pending.Ticks = e.Ticks;
  reg.drawn.GlyphChar = e.GlyphChar;
  reg.drawn.StaffY = e.StaffY;
  reg.Spell_Event_Accidental = e.Accidental;
  reg.pending.Flags = e.Flags;
}

// The clef in force at `beat` and `ticks` of the bar; the cursor registers are left as they were.
int16_t clef_at(const EditContext& ctx, int16_t page, int16_t stave, int16_t bar, int16_t beat,
                int32_t ticks) {
  Registers& reg = ctx.reg;
  const int16_t cursor_beat = reg.pending.Beat;
  const int32_t cursor_ticks = reg.pending.Ticks;
  reg.pending.Beat = beat;
  reg.pending.Ticks = ticks;
  Notation_Get_Clef(ctx.score, reg, page, stave, bar);
  reg.pending.Beat = cursor_beat;
  reg.pending.Ticks = cursor_ticks;
  return reg.Clef_In_Force;
}

class Rebuild {
 public:
  explicit Rebuild(const EditContext& ctx) : ctx_(ctx), s_(ctx.score), reg_(ctx.reg) {}

  // One bar, as the walk over every bar rebuilds it.
  void run_bar(int16_t page, int16_t stave, int16_t bar) {
    reg_.Current_Stave = stave;
    load_bar_time_signature(ctx_.layout, s_, page, bar);
    rebuild_bar(page, stave, bar);
  }

  void run() {
    const int first = reg_.Rebuild_First_Stave;
    const int last = reg_.Rebuild_Last_Stave;
    const int bars = s_.Bars_Per_Page();
    const long long total = static_cast<long long>(bars) * (s_.Last_Page + 1) * (last - first + 1);
    long long counter = 0;
    for (int16_t page = 0; page <= s_.Last_Page; ++page) {
      for (int16_t stave = static_cast<int16_t>(first); stave <= last; ++stave) {
        reg_.Current_Stave = stave;
        for (int16_t bar = 1; bar <= bars; ++bar) {
          const long long absolute = s_.absolute_bar(page, bar);
          load_bar_time_signature(ctx_.layout, s_, page, bar);
          ++counter;
          show_progress(counter * 100.0 / total, stave, absolute);
          rebuild_bar(page, stave, bar);
        }
        carry_clef(page, stave, static_cast<int16_t>(bars));
      }
    }
  }

 private:
  void show_progress(double percent, int stave, long long absolute_bar) {
    ProgressReport& window = ctx_.progress;
    window.progress_bar.set_value(std::min(percent, 100.0));
    window.trnmbr.set_caption(std::to_string(stave + 1));
    window.barnmbr.set_caption(std::to_string(absolute_bar));
    window.refresh();
  }

  void rebuild_bar(int16_t page, int16_t stave, int16_t bar) {
    const int count = s_.count(page, stave, bar);
    if (count > s_.Max_Events_Per_Bar) Grow_Event_Slots(s_, count);
    place_notes(page, stave, bar, count);
    events_and_kinds(page, stave, bar, count, before_);
    // The chords' and beams' heads find their clefs through the walk the notes are placed by.
    ChordOrderContext ordering(ctx_);
    ordering.clef_walk = &clef_walk_;
    reg_.Current_Page = page;
    reg_.Current_Bar = bar;
    order_chords_in_bar(ordering);
    // A chord takes its stem from its base note's own head, and the ordering can make another note
    // the base (a file may hold a chord unordered): placed and ordered again, the chord has the
    // stem the next rebuild, or the next load of the score saved, gives it.
    events_and_kinds(page, stave, bar, count, after_);
    if (after_ != before_) {
      place_notes(page, stave, bar, count);
      reg_.Current_Page = page;
      reg_.Current_Bar = bar;
      order_chords_in_bar(ordering);
    }
    if (ctx_.settings.Auto_Beam) {
      for (int16_t part = 0; part <= 2; ++part) auto_beam_bar(ordering, part);
    }
  }

  // Which event stands in each slot, and as what kind, into `held` (a list kept from bar to bar).
  void events_and_kinds(int16_t page, int16_t stave, int16_t bar, int count, EventsAndKinds& held) const {
    held.clear();
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEvent& e = std::as_const(s_).event(page, stave, bar, slot);
      held.emplace_back(e.EventId, e.Kind);
    }
  }

  void place_notes(int16_t page, int16_t stave, int16_t bar, int count) {
    for (int slot = 1; slot <= count; ++slot) {
      ScoreEvent& e = s_.event(page, stave, bar, slot);
      load_note_registers(reg_, e);
      if (has_key_number(e.kind_code()) && e.Value <= 127) place_note(e, page, stave, bar);
    }
  }

  void place_note(ScoreEvent& e, int16_t page, int16_t stave, int16_t bar) {
    place_note_under_clef(ctx_, clef_walk_, e, page, stave, bar);
  }

  // The clef in force at the end of the page opens the stave on the next page.
  void carry_clef(int16_t page, int16_t stave, int16_t last_bar) {
    reg_.pending.Beat = INT16_MAX;
    reg_.pending.Ticks = 0;
    int16_t clef_page = page;
    int16_t clef_bar = last_bar;
    Notation_Get_Clef(s_, reg_, clef_page, stave, clef_bar);
    if (page + 1 > s_.Last_Page || s_.count(page + 1, stave, 1) < 1) return;
    ScoreEvent& opening = s_.event(page + 1, stave, 1, 1);
    if (opening.kind_code() == EventKind::Clef)
      opening.Value = reg_.Stave_Clef.at(static_cast<size_t>(stave));
  }

  EditContext ctx_;
  ScoreTables& s_;
  Registers& reg_;
  // The bars are walked in order, so the clef set by the bars already passed is kept; the rebuild
  // changes no clef (ordering chords and beaming change only notes), so each bar's clefs are read
  // once for all its notes and heads.
  ClefWalk clef_walk_{ClefWalk::BarInHand::KeepsClefs};
  // A bar's events and kinds before and after its chords are ordered.
  EventsAndKinds before_;
  EventsAndKinds after_;
};

}  // namespace

void Notation_Rebuild_Score(const EditContext& ctx) {
  Registers& reg = ctx.reg;
  // Chord warnings of every bar are shown once each, after the progress window has gone.
  WarningBatch warnings(ctx);
  ctx.ports.rebuild_started();
  RebuildRestore restore(ctx);

  set_bar_number_offsets(ctx.score);
  ctx.progress.start("", "Building Score - Please wait");

  reg.Rebuild_Pending = false;
  const int16_t last_stave = static_cast<int16_t>(ctx.score.Staves_Per_System - 1);
  if (reg.Rebuild_Last_Stave > last_stave) reg.Rebuild_Last_Stave = last_stave;
  if (reg.Rebuild_First_Stave < 0) reg.Rebuild_First_Stave = 0;
  if (reg.Rebuild_First_Stave > reg.Rebuild_Last_Stave) return;
  Rebuild(ctx).run();
}

void Rebuild_All_Staves(const EditContext& ctx) {
  ctx.reg.Rebuild_First_Stave = 0;
  ctx.reg.Rebuild_Last_Stave = static_cast<int16_t>(ctx.score.Staves_Per_System - 1);
  Notation_Rebuild_Score(ctx);
}

void rebuild_bar_as_a_load_does(const EditContext& ctx, int16_t page, int16_t stave, int16_t bar) {
  const Registers registers = ctx.reg;
  const LayoutRegisters layout = ctx.layout;
  {
    // The edit has told the warnings of the chord it made; the others were told when they were made.
    const WarningSilence silence(ctx);
    Rebuild(ctx).run_bar(page, stave, bar);
  }
  ctx.reg = registers;
  ctx.layout = layout;
}

void place_notes_moved_across_clefs(const EditContext& ctx, int16_t page, int16_t stave, int16_t bar,
                                    const std::vector<NoteMove>& moves) {
  Registers& reg = ctx.reg;
  // The placing works in the registers of the event in hand, which the edit goes on with.
  const ScoreEvent pending = reg.pending;
  const ScoreEvent drawn = reg.drawn;
  const std::string name = reg.Note_Name;
  const int16_t octave = reg.Note_Octave;
  const int16_t current_page = reg.Current_Page;
  const int16_t current_stave = reg.Current_Stave;
  reg.Current_Stave = stave;
  for (const NoteMove& move : moves) {
    ScoreEvent& e = ctx.score.event(page, stave, bar, move.slot);
    if (!has_key_number(e.kind_code()) || e.Value > 127) continue;
    if (clef_at(ctx, page, stave, bar, move.beat, move.ticks) ==
        clef_at(ctx, page, stave, bar, e.Beat, e.Ticks))
      continue;
    load_note_registers(reg, e);
    ClefWalk walk;
    place_note_under_clef(ctx, walk, e, page, stave, bar);
  }
  reg.pending = pending;
  reg.drawn = drawn;
  reg.Note_Name = name;
  reg.Note_Octave = octave;
  reg.Current_Page = current_page;
  reg.Current_Stave = current_stave;
}

void take_stave_into_rebuild(Registers& reg, int16_t stave) {
  reg.Rebuild_First_Stave = std::min(reg.Rebuild_First_Stave, stave);
  reg.Rebuild_Last_Stave = std::max(reg.Rebuild_Last_Stave, stave);
}

}  // namespace vellora
