#include "rhythm/chord_ordering.h"

#include <algorithm>
#include <tuple>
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
};

// The part's notes at the time `at`: among `candidates`, slots of the bar in rising order that hold
// every note there, or without them among all the bar's slots.
PartAtPosition gather(const ChordOrderContext& ctx, const CurrentBar& bar, int part, TimeInBar at,
                      const std::vector<int16_t>* candidates) {
  PartAtPosition found;
  const int count = candidates != nullptr ? static_cast<int>(candidates->size()) : bar.count();
  for (int i = 0; i < count; ++i) {
    const int16_t s =
        candidates != nullptr ? (*candidates)[static_cast<std::size_t>(i)] : static_cast<int16_t>(i + 1);
    const ScoreEvent& e = bar.read(s);
    const int16_t kind = e.kind_code();
    if (e.part() != part || !is_chordable(kind) || e.Beat != at.beat || e.Ticks != at.tick) continue;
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

// The kind of the part's last Note or AddedNote anywhere in the bar, 0 for none.
int16_t last_note_kind(const CurrentBar& bar, int part) {
  int16_t note_kind = 0;
  const int count = bar.count();
  for (int s = 1; s <= count; ++s) {
    const ScoreEvent& e = bar.read(s);
    if (e.part() == part && is_base_kind(e.kind_code())) note_kind = e.kind_code();
  }
  return note_kind;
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

// Whose lengths the notes of the chords ordered have. The chord an entry at the cursor made takes,
// in Event Info, the length entered. The chords a deletion leaves, those of a whole bar as a
// rebuild, an import or a load orders them, and those of a stave whose interval direction changes
// keep their own.
enum class ChordLengths { FromTheEntry, TheirOwn };

// Where the chords are ordered, and whose lengths their notes take.
struct EntryState {
  TimeInBar at;
  int16_t part;
  float duration;
  ChordLengths lengths;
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
                const std::vector<int16_t>* candidates, FailureScope& scope) {
  PartAtPosition found;
  if (!scope.step([&] { found = gather(ctx, bar, part, entry.at, candidates); })) return true;
  if (!found.has_chord_note) return true;

  int16_t base_kind = 0;
  if (found.last_added_duration > 0) base_kind = EventKind::AddedNote;
  if (found.last_note_duration > 0) base_kind = EventKind::Note;
  if (found.last_added_duration > 0 && found.last_note_duration > 0 &&
      found.last_added_duration != found.last_note_duration) {
    warn(ctx, kMixedValuesText);
    // Unchorded, each note stands on its own, as a rebuild of the score places it: the heads an
    // earlier ordering gave it would turn a reversed stem back only once the score loads again.
    for (int16_t slot : found.slots) scope.step([&] { set_head_as_entered(ctx, slot, entry.at); });
    return false;
  }

  // Highest pitch first; equal pitches in slot order.
  std::vector<int16_t> order = found.slots;
  const int n = static_cast<int>(order.size());
  int16_t stem = ChordStem::None;
  const bool sorted = scope.step([&] {
    std::stable_sort(order.begin(), order.end(),
                     [&](int16_t a, int16_t b) { return bar.read(a).Value > bar.read(b).Value; });
    // Without a base note here the highest note becomes one, of the kind the part's notes have.
    if (base_kind == 0) {
      const int16_t note_kind = last_note_kind(bar, part);
      base_kind = note_kind != 0 ? note_kind : EventKind::Note;
      bar.at(order.front()).Kind = base_kind;
    }
    for (int16_t slot : order)
      if (is_base_kind(bar.read(slot).kind_code()))
        stem = chord_stem_of_glyph(bar.read(slot).GlyphChar, stem);
  });
  if (!sorted) return true;
  scope.step([&] { set_chord_heads(ctx, order, entry.at, stem); });
  if (n < 2) return true;

  scope.step([&] {
    std::vector<ScoreEvent> rows;
    for (int16_t slot : order) rows.push_back(bar.read(slot));

    if (entry.lengths == ChordLengths::FromTheEntry && ctx.tool.Edit_Mode == EditMode::ModeEventInfo &&
        part == entry.part) {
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

// The chords of every part at the time `at`, their notes among `candidates`.
void order_position(const ChordOrderContext& ctx, TimeInBar at, const std::vector<int16_t>* candidates,
                    ChordLengths lengths) {
  FailureScope scope("Notation_Order_Chord");
  const EntryState entry{at, ctx.tool.Current_Part, ctx.tool.Duration_Code, lengths};
  const CurrentBar bar = CurrentBar::of(ctx.score, ctx.reg);
  for (int16_t part = 0; part <= 2; ++part)
    if (!order_part(ctx, bar, part, entry, candidates, scope)) break;
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace

void Notation_Order_Chord(const ChordOrderContext& ctx) {
  order_position(ctx, TimeInBar{ctx.reg.pending.Beat, ctx.reg.pending.Ticks}, nullptr,
                 ChordLengths::FromTheEntry);
}

void order_chords_at(const ChordOrderContext& ctx, TimeInBar at) {
  order_position(ctx, at, nullptr, ChordLengths::TheirOwn);
}

void order_chords_in_bar(const ChordOrderContext& ctx) {
  const CurrentBar bar = CurrentBar::of(ctx.score, ctx.reg);
  // The notes of each time position, gathered in one pass over the bar: ordering one position
  // moves notes only among the slots of its own chords, so the lists stay true for the others.
  struct Placed {
    TimeInBar at;
    int16_t slot;
  };
  std::vector<Placed> placed;
  FailureScope scope("Notation_Order_Chord");
  scope.step([&] {
    const int count = bar.count();
    for (int s = 1; s <= count; ++s) {
      const ScoreEvent& e = bar.read(s);
      if (is_chordable(e.kind_code()))
        placed.push_back({TimeInBar{e.Beat, e.Ticks}, static_cast<int16_t>(s)});
    }
  });
  ui::report_failures(ctx.dialogs, scope);
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.at.beat, a.at.tick, a.slot) < std::tie(b.at.beat, b.at.tick, b.slot);
  });
  std::vector<int16_t> slots;
  for (std::size_t first = 0; first < placed.size();) {
    std::size_t end = first;
    slots.clear();
    while (end < placed.size() && placed[end].at == placed[first].at) slots.push_back(placed[end++].slot);
    order_position(ctx, placed[first].at, &slots, ChordLengths::TheirOwn);
    first = end;
  }
}

}  // namespace vellora
