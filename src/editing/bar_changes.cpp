#include "editing/bar_changes.h"

#include <algorithm>
#include <cmath>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "editing/edit_context.h"
#include "editing/event_insertion.h"
#include "editing/room_for_events.h"
#include "editing/score_rebuild.h"
#include "score/bar_ordering.h"
#include "score/clef_in_force.h"
#include "score/note_glyph_registers.h"
#include "score/score_file_room.h"

namespace vellora {

namespace {

struct ClefGlyph {
  int16_t clef;
  char glyph;
  int32_t staff_y;
  int32_t glyph_y;
};

constexpr ClefGlyph kClefGlyphs[] = {
    {ClefCode::Treble, 't', 750, 280},
    {ClefCode::Bass, 'b', 590, 80},
    {ClefCode::Alto, 'a', 700, 140},
    {ClefCode::Tenor, 'a', 600, 40},
};

// The offset of absolute bar i; the table may be shorter than the score, and its last entry
// then serves for every later bar.
int bar_offset(const ScoreTables& score, long long bar) {
  return score.Bar_Number_Offset(
      static_cast<int32_t>(std::clamp<long long>(bar, 0, score.Bar_Number_Offset.upper())));
}

// The time signature word, none when the beats and the note value make no time signature.
std::optional<int32_t> time_word(const BarChanges& changes) {
  if (changes.named_time != 0) return changes.named_time;
  const double beats = changes.beats;
  const double unit = changes.beat_unit;
  const bool unit_ok = unit == 1 || unit == 2 || unit == 4 || unit == 8 || unit == 16 || unit == 32;
  if (beats != std::floor(beats) || beats < 1 || beats > 255 || !unit_ok) return std::nullopt;
  return time_sig_word(static_cast<int>(beats), static_cast<int>(unit));
}

// A measure number as a whole number, far beyond any score when it is beyond every whole number
// (a number typed into the Bar box is taken as it stands, however large).
long long whole_measure(double measure) {
  constexpr double kBeyondAnyScore = 1e12;
  if (std::isnan(measure)) return 0;
  return static_cast<long long>(round_half_even(std::clamp(measure, -kBeyondAnyScore, kBeyondAnyScore)));
}

// The bar of the bar records: the first whose measure number reaches the one asked for.
long long record_bar_of(const ScoreTables& score, double measure) {
  for (long long i = 1; i <= measure && i <= score.Bar_Table.upper(); ++i)
    if (i + bar_offset(score, i) >= measure) return i;
  return whole_measure(measure);
}

// The bar of the events: counted from the last bar that no earlier rest moved.
long long event_bar_of(const ScoreTables& score, double measure) {
  const long long bars = score.Bars_Per_Page();
  long long base =
      std::clamp<long long>(whole_measure(int_floor(measure)), 0, score.Bar_Number_Offset.upper());
  while (base > 0 && score.Bar_Number_Offset(static_cast<int32_t>(base)) != 0) --base;
  for (long long i = base + 1; i <= bars * (score.Last_Page + 1); ++i) {
    const long long number = i + bar_offset(score, i);
    if (number == measure) return i;
    if (number > measure) return i - 1;
  }
  return whole_measure(measure);
}

void set_cursor_at(Registers& reg, double beat) {
  reg.pending.Beat = to_i16(int_floor(beat));
  reg.pending.Ticks = to_i32((beat - int_floor(beat)) * 64);
}

// The clef in force at the beat of the bar of the page on the cursor's stave; the cursor and the
// score are left as they were.
int16_t clef_in_force_at(const EditContext& ctx, long long page_bar, double beat) {
  Registers& reg = ctx.reg;
  const int16_t saved_beat = reg.pending.Beat;
  const int32_t saved_tick = reg.pending.Ticks;
  set_cursor_at(reg, beat);
  int16_t page = reg.Current_Page;
  int16_t bar = static_cast<int16_t>(page_bar);
  look_up_clef(ctx.score, reg, page, reg.Current_Stave, bar);
  reg.pending.Beat = saved_beat;
  reg.pending.Ticks = saved_tick;
  return reg.Stave_Clef.at(static_cast<std::size_t>(reg.Current_Stave));
}

// The measure's bar of the page shown.
long long page_bar_of(const ScoreTables& score, const Registers& reg, double measure) {
  return event_bar_of(score, measure) - static_cast<long long>(score.Bars_Per_Page()) * reg.Current_Page;
}

// Whether the bar records' times and keys changed.
struct RecordsChanged {
  bool time = false;
  bool key = false;
};

// The time and the key go into the bar records from the measure's record, as far as they reach.
RecordsChanged write_bar_records(ScoreTables& score, long long record_bar, const BarChanges& changes,
                                 int32_t word) {
  RecordsChanged changed;
  if (record_bar < 0 || record_bar > score.Bar_Table.upper()) return changed;
  long long last = record_bar;
  if (changes.reach == BarReach::ToTheEnd) last = score.Bar_Table.upper();
  if (changes.reach == BarReach::ToMeasure)
    last = std::min<long long>(static_cast<long long>(round_half_even(changes.last_measure)),
                               score.Bar_Table.upper());
  for (long long i = record_bar; i <= last; ++i) {
    BarInfo& record = score.Bar_Table(static_cast<int32_t>(i));
    changed.time = changed.time || record.TimeSig != word;
    changed.key = changed.key || record.Key != changes.key;
    record.TimeSig = word;
    record.Key = changes.key;
  }
  return changed;
}

// The clef of the page's first bar on the score's first page changes in place; the event keeps
// its id and its room.
void replace_page_clef(const EditContext& ctx, int16_t clef) {
  Registers& reg = ctx.reg;
  ScoreEvent& event = ctx.score.event(0, reg.Current_Stave, 1, 1);
  event.Kind = EventKind::Clef;
  event.Value = clef;
  store_note_glyph(reg, event);
  event.Beat = 0;
  event.Ticks = 40;
}

// The beat at whose tick 63 a clef closing bar `bar` of `page` stands: the last beat of the working
// time, or a later one while an event of the bar stands at or after that tick (a shorter time
// entered since leaves the events of its later beats in the bar, a clef that closed the page in a
// longer time among them). The clef is then the bar's last event in the order a load gives it, and
// the clef the page after opens with.
int16_t closing_clef_beat(const ScoreTables& score, int16_t page, int16_t stave, int bar, int16_t last_beat) {
  long long beat = last_beat;
  const int count = score.count(page, stave, bar);
  for (int slot = 1; slot <= count; ++slot) {
    const ScoreEvent& e = score.event(page, stave, bar, slot);
    // The clef sorts after an event of an earlier tick whatever its class, and after a clef
    // change of its own tick by its later slot.
    const bool same_tick_sorts_before = e.kind_code() == EventKind::ClefChange;
    const long long after = static_cast<long long>(e.Beat) * 64 + e.Ticks + (same_tick_sorts_before ? 0 : 1);
    beat = std::max(beat, after / 64);
  }
  return to_i16(beat);
}

// At the very start of a later page the change closes the last bar of the page before.
void close_page_before_with_clef(const EditContext& ctx, int16_t clef) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  const int bars = score.Bars_Per_Page();
  const int16_t page = static_cast<int16_t>(reg.Current_Page - 1);
  const int16_t slot = static_cast<int16_t>(score.count(page, reg.Current_Stave, bars) + 1);
  const int16_t beat = closing_clef_beat(score, page, reg.Current_Stave, bars, ctx.layout.Time_Sig_Num);
  // Undo takes the clef out of that page as well as the change out of this one.
  keep_page_for_undo(score, page);
  ScoreEvent event{.Kind = EventKind::ClefChange,
                   .Beat = beat,
                   .Ticks = 63,
                   .Value = clef,
                   .GlyphY = reg.pending.GlyphY,
                   .GlyphChar = reg.pending.GlyphChar,
                   .StaffY = reg.pending.StaffY};
  event.EventId = Issue_Event_Id(score);
  score.Event_Locator(event.EventId) =
      EventLocation{page, reg.Current_Stave, static_cast<int16_t>(bars), slot};
  score.event(page, reg.Current_Stave, bars, slot) = event;
  score.count(page, reg.Current_Stave, bars) = slot;
  reg.Current_Bar = static_cast<int16_t>(bars);
}

// The clef change at the beat of bar Current_Bar; at a bar's start it stands before the first
// beat, as the clef of an odd bar (a line start) or a change in an even one. Entered with the
// length and part of `tool`, whose part is left as the insertion leaves it.
void insert_clef_change(const EditContext& ctx, EntryTool& tool, int16_t clef, double beat, EntryPoint& at,
                        FailureScope& scope) {
  Registers& reg = ctx.reg;
  int16_t kind = EventKind::ClefChange;
  if (beat <= 1) {
    reg.pending.Beat = 0;
    reg.pending.Ticks = 40;
    if (reg.Current_Bar % 2 == 1) kind = EventKind::Clef;
  }
  reg.pending.Value = clef;
  for (const ClefGlyph& g : kClefGlyphs) {
    if (g.clef != clef) continue;
    reg.pending.GlyphChar = static_cast<unsigned char>(g.glyph);
    reg.pending.StaffY = g.staff_y;
    reg.pending.GlyphY = g.glyph_y;
  }
  if (beat > 1 || reg.Current_Bar != 1) {
    scope.step([&] {
      tool.part = insert_own_event(ctx, {kind, tool.length, tool.part}, at, SoundedWith::OwnLength).part;
    });
  } else if (reg.Current_Page == 0) {
    replace_page_clef(ctx, clef);
  } else {
    scope.step([&] { close_page_before_with_clef(ctx, clef); });
  }
}

// A rest of several measures raises the numbers of the measures after it (the first stave's rests
// number the measures), the table of offsets growing to the whole score first.
void raise_later_measure_numbers(const EditContext& ctx, double rest_measures) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  if (reg.Current_Stave != 0) return;
  const int32_t absolute = score.absolute_bar(reg.Current_Page, reg.Current_Bar);
  Table<int16_t, 1>& offsets = score.Bar_Number_Offset;
  if (absolute > offsets.upper()) {
    const int32_t old_upper = offsets.upper();
    offsets.redim_preserve({score.Bars_Per_Page() * (score.Last_Page + 1)});
    for (int32_t i = old_upper + 1; i <= offsets.upper(); ++i) offsets(i) = offsets(i - 1);
  }
  const int16_t raise = to_i16(round_half_even(rest_measures) - 1);
  for (int32_t i = absolute + 1; i <= offsets.upper(); ++i) offsets(i) = add16(offsets(i), raise);
}

// The rest of `rest_measures` measures goes in as the text "@count" of text entry `text_entry`, at
// the cursor of the bar of the page, in the part of `tool`, whose part is left as the insertion leaves
// it.
void insert_multiple_measure_rest(const EditContext& ctx, EntryTool& tool, const BarChanges& changes,
                                  double rest_measures, long long page_bar, int text_entry, EntryPoint& at,
                                  FailureScope& scope) {
  Registers& reg = ctx.reg;
  // The rest goes into the measure typed, whichever bar a clef change went to.
  reg.Current_Bar = static_cast<int16_t>(page_bar);
  ctx.score.Text_Strings(text_entry) = "@" + changes.rest_measures;
  scope.step([&] { raise_later_measure_numbers(ctx, rest_measures); });
  reg.pending.GlyphChar = text_entry;
  reg.pending.Value = 0;
  reg.Note_Name.clear();
  scope.step([&] {
    tool.part = insert_own_event(ctx, {EventKind::Expression, 0, tool.part}, at, SoundedWith::OwnLength).part;
  });
}

}  // namespace

std::optional<std::string> insert_bar_changes(const EditContext& ctx, const BarChanges& changes,
                                              EntryTool& tool, EntryPoint& at, FailureScope& scope) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;

  // Everything is checked before anything changes.
  const std::optional<int32_t> word = time_word(changes);
  if (!word) return "The time signature needs 1 to 255 beats of 1, 2, 4, 8, 16 or 32.";
  const int bars = score.Bars_Per_Page();
  const long long record_bar = record_bar_of(score, changes.measure);
  const long long page_bar = page_bar_of(score, reg, changes.measure);
  if (page_bar < 1 || page_bar > bars)
    return "Measure " + changes.measure_typed + " is not on the page shown. Go to its page first.";
  const double beat = changes.beat;
  const bool clef_changes = clef_in_force_at(ctx, page_bar, beat) != changes.clef;
  const bool appended_to_previous_page = clef_changes && beat <= 1 && page_bar == 1 && reg.Current_Page > 0;
  if (appended_to_previous_page &&
      score.count(reg.Current_Page - 1, reg.Current_Stave, bars) + 1 > score.Max_Events_Per_Bar)
    return "The last bar of the page before is full: the clef change cannot be entered there.";
  const bool with_rest = !changes.rest_measures.empty();
  const double rest_measures = leading_number(changes.rest_measures);
  if (with_rest && (rest_measures < 1 || rest_measures > 32767))
    return "A multiple measure rest needs a number of measures from 1 up.";
  const int text_entry = with_rest ? free_text_string(score).value_or(-1) : -1;
  if (with_rest && text_entry < 0)
    return "The text table is full: the multiple measure rest cannot be entered.";
  // The clef change and the rest are events of their own, and the score must stay one that loads.
  const int new_events = (clef_changes ? 1 : 0) + (with_rest ? 1 : 0);
  if (new_events > 0 &&
      !score_file_takes_events(
          score, score.count(reg.Current_Page, reg.Current_Stave, static_cast<int>(page_bar)) + new_events,
          new_events))
    return std::string(kNoRoomForEvents);

  const RecordsChanged records = write_bar_records(score, record_bar, changes, *word);
  // A note a key altered keeps the key's accidental only where the new key alters its letter too.
  if (records.key) scope.step([&] { order_every_bar(ctx); });
  if (records.time || records.key) {
    // The bar's beats are counted by its time: notes a shorter time leaves past the last beat join
    // no beam group, and those a longer time takes in join the groups of their beats. Its notes are
    // named by its key: a note of a letter the key alters is named and placed as the key spells it.
    // Every stave is rebuilt, so that its beams and heads stand as the rebuild on a load of the
    // score gives them.
    if (!reg.Rebuild_Pending) reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = 0;
    for (int16_t stave = 0; stave < score.Staves_Per_System; ++stave) take_stave_into_rebuild(reg, stave);
    reg.Rebuild_Pending = true;
  }
  reg.Current_Bar = static_cast<int16_t>(page_bar);
  set_cursor_at(reg, beat);
  if (clef_changes) {
    insert_clef_change(ctx, tool, changes.clef, beat, at, scope);
    // The clef reaches the pages after it: each opens with the clef in force at the end of the page
    // before, which the rebuild of the stave carries over (as a load of the score carries it over),
    // whether or not the clef box asked for a rebuild when it took the focus.
    if (!reg.Rebuild_Pending) reg.Rebuild_First_Stave = reg.Rebuild_Last_Stave = reg.Current_Stave;
    take_stave_into_rebuild(reg, reg.Current_Stave);
    reg.Rebuild_Pending = true;
  }
  if (with_rest)
    insert_multiple_measure_rest(ctx, tool, changes, rest_measures, page_bar, text_entry, at, scope);
  if (reg.Rebuild_Pending) {
    // The rebuild walks every bar of its staves; the cursor stays at the changes.
    const int16_t stave = reg.Current_Stave;
    const int16_t bar = reg.Current_Bar;
    scope.step([&] { Notation_Rebuild_Score(ctx); });
    reg.Current_Stave = stave;
    reg.Current_Bar = bar;
  }
  return std::nullopt;
}

MeasureInForce measure_in_force(const EditContext& ctx, double measure, double beat) {
  const ScoreTables& score = ctx.score;
  MeasureInForce in_force;
  const long long record_bar = record_bar_of(score, measure);
  if (record_bar >= 0 && record_bar <= score.Bar_Table.upper())
    in_force.record = score.Bar_Table(static_cast<int32_t>(record_bar));
  const long long page_bar = page_bar_of(score, ctx.reg, measure);
  // A beat beyond any bar names no place for a clef.
  if (page_bar >= 1 && page_bar <= score.Bars_Per_Page())
    skip_failure([&] { in_force.clef = clef_in_force_at(ctx, page_bar, beat); });
  return in_force;
}

}  // namespace vellora
