#include "rhythm/chord_ordering.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "base/failure_scope.h"
#include "rhythm/chord_heads.h"
#include "rhythm/current_bar.h"
#include "score/warning_batch.h"
#include "ui/dialog_service.h"

namespace vellora {

const std::string kOverflowInChordText =
    "WARNING!\rSum of Inserted notes excedes allowable limit\r\rUse Chord Tool to build a chord.\r"
    "or Select a Part and use ADD Mode to enter note";
const std::string kNotChordedText =
    "WARNING!\rNotes in Part Not Chorded or not assigned to correct Part\r\rUse Chord Tool to build a "
    "chord.\r"
    "or Select a Part and use ADD Mode to enter note";
const std::string kMixedValuesText =
    "WARNING!\rNotes of different values in the same Part.\r\rAssign Parts before Chording";

namespace {

bool is_chordable(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Overflow || kind == EventKind::ChordNote ||
         kind == EventKind::AddedNote;
}

bool is_base_kind(int16_t kind) { return kind == EventKind::Note || kind == EventKind::AddedNote; }

void warn(const ChordOrderContext& ctx, const std::string& text) {
  raise_warning(ctx, Warning{text, kChordHelpTopic});
}

// Notes of one part and time that no chord joins: the box says where, for the transcriber to
// chord them or give them their parts; bars are counted through the score from 1.
void warn_not_chorded(const ChordOrderContext& ctx, const CurrentBar& bar) {
  const std::string where = "page " + std::to_string(bar.page + 1) + ", stave " +
                            std::to_string(bar.stave + 1) + ", bar " +
                            std::to_string(ctx.score.absolute_bar(bar.page, bar.bar));
  raise_warning(ctx, Warning{kNotChordedText, kChordHelpTopic, where});
}

// What one part holds at the time position.
struct PartAtPosition {
  std::vector<int16_t> slots;  // the notes there, in slot order
  bool has_chord_note = false;
  float last_note_duration = 0;
  float last_added_duration = 0;
  int16_t note_kind = 0;  // kind of the part's last Note or AddedNote anywhere in the bar
};

PartAtPosition gather(const ChordOrderContext& ctx, const CurrentBar& bar, int part) {
  const Registers& reg = ctx.reg;
  PartAtPosition found;
  const int count = bar.count();
  for (int s = 1; s <= count; ++s) {
    const ScoreEvent& e = bar.at(s);
    const int16_t kind = e.kind_code();
    if (e.part() != part) continue;
    if (is_base_kind(kind)) found.note_kind = kind;
    if (!is_chordable(kind) || e.Beat != reg.Cursor_Beat || e.Ticks != reg.Cursor_Tick) continue;
    switch (kind) {
      case EventKind::Overflow:
        warn(ctx, kOverflowInChordText);
        break;
      case EventKind::ChordNote:
        found.has_chord_note = true;
        break;
      default:  // a Note or an AddedNote beside another one not chorded to it
        if (found.last_note_duration != 0 || found.last_added_duration != 0) warn_not_chorded(ctx, bar);
        (kind == EventKind::Note ? found.last_note_duration : found.last_added_duration) = e.Duration;
        break;
    }
    found.slots.push_back(static_cast<int16_t>(s));
  }
  return found;
}

// The stave's interval direction: 1 downwards, 2 upwards; when none is set, its opening clef's
// code stands for it (treble 0 and alto 1 downwards, tenor 2 and bass 3 upwards).
int16_t interval_direction(const ChordOrderContext& ctx, int16_t stave) {
  const auto& directions = ctx.settings.Interval_Direction;
  if (stave < 0 || static_cast<size_t>(stave) >= directions.size())
    fail(kFailureSubscript, "stave out of range");
  const int16_t direction = directions[static_cast<size_t>(stave)];
  return direction != 0 ? direction : ctx.score.event(0, stave, 1, 1).Value;
}

struct EntryState {
  int16_t part;
  float duration;
};

void keep_locator(ScoreTables& score, const CurrentBar& bar, const ScoreEvent& e, int16_t slot,
                  FailureScope& scope) {
  if (e.EventId <= 0) return;
  if (!score.Event_Locator.contains(e.EventId)) {
    scope.raise(kFailureSubscript);
    return;
  }
  score.Event_Locator(e.EventId) = EventLocation{bar.page, bar.stave, bar.bar, slot};
}

// Orders one part's chord at the position; false when the ordering must end here.
bool order_part(const ChordOrderContext& ctx, const CurrentBar& bar, int16_t part, const EntryState& entry,
                FailureScope& scope) {
  PartAtPosition found;
  if (!scope.step([&] { found = gather(ctx, bar, part); })) return true;
  if (!found.has_chord_note) return true;

  int16_t base_kind = 0;
  if (found.last_added_duration > 0) base_kind = EventKind::AddedNote;
  if (found.last_note_duration > 0) base_kind = EventKind::Note;
  if (found.last_added_duration > 0 && found.last_note_duration > 0 &&
      found.last_added_duration != found.last_note_duration) {
    warn(ctx, kMixedValuesText);
    return false;
  }

  // Highest pitch first; equal pitches in slot order.
  std::vector<int16_t> order = found.slots;
  const int n = static_cast<int>(order.size());
  int16_t stem = ChordStem::None;
  const bool sorted = scope.step([&] {
    std::stable_sort(order.begin(), order.end(),
                     [&](int16_t a, int16_t b) { return bar.at(a).Value > bar.at(b).Value; });
    // Without a base note here the highest note becomes one, of the kind the part's notes have.
    if (base_kind == 0) {
      base_kind = found.note_kind != 0 ? found.note_kind : EventKind::Note;
      bar.at(order.front()).Kind = base_kind;
    }
    for (int16_t slot : order)
      if (is_base_kind(bar.at(slot).kind_code())) stem = chord_stem_of_glyph(bar.at(slot).GlyphChar, stem);
  });
  if (!sorted) return true;
  scope.step([&] { set_chord_heads(ctx, order, stem); });
  if (n < 2) return true;

  scope.step([&] {
    std::vector<ScoreEvent> rows;
    for (int16_t slot : order) rows.push_back(bar.at(slot));

    if (ctx.tool.Edit_Mode == EditMode::ModeEventInfo && part == entry.part) {
      for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Duration = entry.duration;
        if (is_base_kind(rows[i].Kind)) {
          ctx.reg.Info_Slot = order[i];
          ctx.reg.Info_Midi_Text = std::to_string(rows[i].Value);
        }
      }
    }

    // The notes go back into the slots they held, so nothing else in the bar is overwritten.
    const std::vector<int16_t>& slots = found.slots;
    const int16_t direction = interval_direction(ctx, bar.stave);
    const bool downwards = direction == 0 || direction == 1;
    if (!downwards && direction != 2 && direction != 3) return;
    for (int i = 0; i < n; ++i) {
      const int16_t slot = slots[static_cast<size_t>(downwards ? i : n - 1 - i)];
      ScoreEvent e = rows[static_cast<size_t>(i)];
      e.Kind = slot == slots.back() ? base_kind : EventKind::ChordNote;
      bar.at(slot) = e;
      keep_locator(ctx.score, bar, e, slot, scope);
    }
  });
  return true;
}

}  // namespace

void Notation_Order_Chord(const ChordOrderContext& ctx) {
  FailureScope scope("Notation_Order_Chord");
  const EntryState entry{ctx.tool.Current_Part, ctx.tool.Duration_Code};
  const Registers& reg = ctx.reg;
  const CurrentBar bar = CurrentBar::of(ctx.score, reg);
  for (int16_t part = 0; part <= 2; ++part)
    if (!order_part(ctx, bar, part, entry, scope)) break;
  ui::report_failures(ctx.dialogs, scope);
  ctx.tool.Current_Part = entry.part;
  ctx.tool.Duration_Code = entry.duration;
}

void order_chords_in_bar(const ChordOrderContext& ctx) {
  Registers& reg = ctx.reg;
  const CurrentBar bar = CurrentBar::of(ctx.score, reg);
  std::set<std::pair<int16_t, int32_t>> positions;
  FailureScope scope("Notation_Order_Chord");
  scope.step([&] {
    const int count = bar.count();
    for (int s = 1; s <= count; ++s)
      if (is_chordable(bar.at(s).kind_code())) positions.emplace(bar.at(s).Beat, bar.at(s).Ticks);
  });
  ui::report_failures(ctx.dialogs, scope);
  const int16_t beat = reg.Cursor_Beat;
  const int32_t tick = reg.Cursor_Tick;
  for (const auto& [b, t] : positions) {
    reg.Cursor_Beat = b;
    reg.Cursor_Tick = t;
    Notation_Order_Chord(ctx);
  }
  reg.Cursor_Beat = beat;
  reg.Cursor_Tick = tick;
}

}  // namespace vellora
