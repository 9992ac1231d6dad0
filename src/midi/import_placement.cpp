#include "midi/import_placement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "midi/import_lengths.h"
#include "midi/import_pages.h"
#include "midi/import_spelling.h"
#include "midi/midi_import.h"
#include "midi/midi_import_context.h"
#include "midi/midi_import_state.h"
#include "score/note_glyph.h"
#include "score/note_glyph_registers.h"

namespace vellora {

namespace {

// Where a piece goes: page and bar of the stave, and its time in the bar.
struct ImportTarget {
  int16_t page = 0;
  int16_t stave = 0;
  int16_t bar = 1;
  int16_t beat = 1;
  int32_t tick = 0;
  ImportMetre metre;
};

// The page and bar of an absolute bar on the stave of the track in hand, with the pages grown
// ahead of it when it lies on the last page or beyond; nothing when the track has no stave.
std::optional<ImportTarget> target_of(const MidiImportContext& ctx, Midi_Import_State& state,
                                      int absolute_bar, double start) {
  if (state.Event_Stave <= 0 || state.Event_Stave >= state.Track_Count || absolute_bar < 1)
    return std::nullopt;
  ScoreTables& score = ctx.score;
  const int per_page = score.Bars_Per_Page();
  ImportTarget target;
  target.stave = static_cast<int16_t>(state.Event_Stave - 1);
  target.page = to_i16(static_cast<long long>((absolute_bar - 1) / per_page));
  target.bar = static_cast<int16_t>(absolute_bar - per_page * target.page);
  if (target.page >= score.Last_Page) Grow_Pages(ctx, state.Tempo_Map, target.page, target.stave);
  ctx.reg.Current_Page = target.page;
  publish_import_bars(score, state.Tempo_Map, absolute_bar - 1, absolute_bar);
  target.metre = metre_of_bar(state, absolute_bar);
  target.beat = beat_of(start);
  target.tick = tick_in_beat(start, target.metre);
  return target;
}

// Raises the bar's count by one, growing every bar's slots when it needs one more; the new slot.
// Slots beyond what a score file can load end the import before they are made.
int open_slot(ScoreTables& score, const Midi_Import_State& state, const ImportTarget& target) {
  const int slot = score.count(target.page, target.stave, target.bar) + 1;
  if (slot > state.Loadable_Slots) throw MidiScoreTooLarge();
  Grow_Event_Slots(score, slot);
  score.count(target.page, target.stave, target.bar) = to_i16(static_cast<long long>(slot));
  return slot;
}

// A new event id, located at the slot of the target's bar.
int32_t new_event_id(ScoreTables& score, const ImportTarget& target, int slot) {
  const int32_t id = Issue_Event_Id(score);
  score.Event_Locator(id) =
      EventLocation{target.page, target.stave, target.bar, to_i16(static_cast<long long>(slot))};
  return id;
}

// Glyph and staff position of the pending event, drawn with the event's own
// length and part, and its entry x.
void finish_event(const MidiImportContext& ctx, Midi_Import_State& state, const ImportTarget& target,
                  double start, ScoreEvent& event) {
  Registers& reg = ctx.reg;
  state.last_length = event.Duration;
  reg.Current_Stave = target.stave;
  reg.pending.Flags = event.Flags;
  // Entered as with the left button; a rest of a part stands at the top of the stave picture.
  EntryPoint entry{.y = 0, .button = 1};
  Notation_Get_Note_Char(
      NoteCharContext{ctx.score, reg, event.Duration, static_cast<int16_t>(event.part()), ctx.dialogs},
      entry);
  store_note_glyph(reg, event);
  event.EntryX = Event_Entry_X(ctx, target.stave, target.bar, start, target.metre);
}

// The name of a key number as the glyph reads it: its first spelling.
std::string first_name(const MidiImportContext& ctx, int key) {
  const std::string& entry = ctx.pitch.Note_Names(key);
  return entry.substr(0, entry.find('|'));
}

}  // namespace

int32_t Place_Imported_Note(const MidiImportContext& ctx, Midi_Import_State& state, int key,
                            const ImportPosition& at, float code, int part, int32_t tied_from) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  int32_t written_id = 0;
  skip_failure([&] {
    const std::optional<ImportTarget> target = target_of(ctx, state, at.Bar, at.Start);
    if (!target) return;
    reg.Current_Bar = target->bar;
    reg.pending.Kind = EventKind::AddedNote;

    // The written pitch and its sign.
    reg.Spell_Accidental = 0;
    reg.drawn.Value = static_cast<int16_t>(key);
    reg.Draw_Bar = target->bar;
    int16_t accidental = Spell_Imported_Piece(ctx, state.Accidental_Memory,
                                              state.Part_Accidental_Memory.at(static_cast<std::size_t>(part)),
                                              state.Tied_Letters, tied_from != 0);
    int16_t written = reg.drawn.Value;
    if (tied_from != 0)
      Keep_Tied_Step(ctx, state.Tied_Letters, tied_from, target->page, target->bar, key, written, accidental);

    ScoreEvent event{.Kind = EventKind::AddedNote,
                     .Beat = target->beat,
                     .Ticks = target->tick,
                     .Value = written,
                     .Duration = code,
                     .Accidental = accidental,
                     .Flags = part};
    // With the notes of the same part, moment and length already written it makes a chord, whose
    // note written last stands for it: the bar's order then keeps the chord's notes in the order
    // written, the order in which their signs were chosen.
    const int count = score.count(target->page, target->stave, target->bar);
    for (int k = 1; k <= count; ++k) {
      ScoreEvent& other = score.event(target->page, target->stave, target->bar, k);
      if (other.Beat == event.Beat && other.Ticks == event.Ticks && other.part() == part &&
          other.Value != RestValue && other.Duration == code && other.kind_code() == EventKind::AddedNote)
        other.Kind = EventKind::ChordNote;
    }
    const int slot = open_slot(score, state, *target);
    event.EventId = new_event_id(score, *target, slot);
    reg.pending.Kind = event.Kind;
    reg.Note_Name = first_name(ctx, written);
    reg.Note_Letter = reg.Note_Name.substr(0, 1);
    finish_event(ctx, state, *target, at.Start, event);
    score.event(target->page, target->stave, target->bar, slot) = event;
    written_id = event.EventId;
  });
  return written_id;
}

void Place_Imported_Rest(const MidiImportContext& ctx, Midi_Import_State& state, int bar, double start,
                         float code, int part) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  skip_failure([&] {
    const std::optional<ImportTarget> target = target_of(ctx, state, bar, start);
    if (!target) return;
    const int slot = open_slot(score, state, *target);
    ScoreEvent event{.Kind = EventKind::AddedNote,
                     .Beat = target->beat,
                     .Ticks = target->tick,
                     .Value = RestValue,
                     .Duration = code,
                     .Flags = part};
    event.EventId = new_event_id(score, *target, slot);
    reg.pending.Kind = EventKind::AddedNote;
    reg.Note_Name = "Rest";
    reg.pending.GlyphY = 0;
    reg.pending.StaffY = 0;
    finish_event(ctx, state, *target, start, event);
    score.event(target->page, target->stave, target->bar, slot) = event;
  });
}

void Place_Imported_End_Bar(const MidiImportContext& ctx, Midi_Import_State& state, int bar) {
  ScoreTables& score = ctx.score;
  skip_failure([&] {
    const std::optional<ImportTarget> target = target_of(ctx, state, bar, 1);
    if (!target) return;
    // After the last beat, where the bar-line tool puts a line clicked at the end of the bar.
    const double beats = target->metre.beats();
    const int16_t last_beat = static_cast<int16_t>(std::max(1.0, std::ceil(beats - kTickEpsilon)));
    const int slot = open_slot(score, state, *target);
    ScoreEvent line{.Kind = EventKind::BarLine,
                    .Beat = last_beat,
                    .Ticks = static_cast<int32_t>(std::lround((beats - (last_beat - 1)) * 64)),
                    .Value = EndBar,
                    .Duration = 0,
                    .StaffY = static_cast<int32_t>(ctx.reg.Stave_Mid_Y)};
    line.EventId = new_event_id(score, *target, slot);
    line.EntryX = Event_Entry_X(ctx, target->stave, target->bar, beats + 1, target->metre);
    score.event(target->page, target->stave, target->bar, slot) = line;
  });
}

}  // namespace vellora
