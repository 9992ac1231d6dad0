/*
 * Turns the note ids that tie events carry in Value back into notes, and finds the slots of a
 * chord. note_tie_starts passes each tie start of the bar through span_note and keeps the ids that
 * pass in the caller's BarTieStarts, from which later questions on that bar are answered. That
 * list is keyed by page, stave and bar alone, so an edit to the bar's events goes unseen until
 * `gathered` is cleared or another bar is asked.
 */
#include "braille/music/tied_notes.h"

#include <algorithm>

#include "braille/music/slur_preparation.h"

namespace vellora::music {

namespace {

bool is_note_event(const ScoreEvent& e) {
  const int kind = e.kind_code();
  return (kind == EventKind::Note || kind == EventKind::AddedNote || kind == EventKind::ChordNote ||
          kind == EventKind::Overflow) &&
         e.Value != RestValue;
}

}  // namespace

const ScoreEvent* span_note(const ScoreTables& score, const EventLocation& span_at) {
  const ScoreEvent& span = score.event(span_at.Page, span_at.Stave, span_at.Bar, span_at.Slot);
  if (span.Value <= 0) return nullptr;
  const ScoreEvent* note = locate_event(score, span.Value);
  if (note == nullptr || !is_note_event(*note)) return nullptr;
  // Looked up only once locate_event has found the id, so an id without an event never reaches
  // this line.
  const EventLocation& at = score.Event_Locator(span.Value);
  // The note's time may have moved since the tie was made (a tuplet re-times its members); its bar
  // and part are the tie's.
  if (at.Page != span_at.Page || at.Stave != span_at.Stave || at.Bar != span_at.Bar) return nullptr;
  return note->part() == span.part() ? note : nullptr;
}

bool note_tie_starts(const ScoreTables& score, const EventLocation& note_at, BarTieStarts& starts) {
  if (!starts.gathered || starts.page != note_at.Page || starts.stave != note_at.Stave ||
      starts.bar != note_at.Bar) {
    starts.gathered = true;
    starts.page = note_at.Page;
    starts.stave = note_at.Stave;
    starts.bar = note_at.Bar;
    starts.note_ids.clear();
    const int count = score.count(note_at.Page, note_at.Stave, note_at.Bar);
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEvent& e = score.event(note_at.Page, note_at.Stave, note_at.Bar, slot);
      // Slurs share this event kind; the low three bits of GlyphChar tell the two apart.
      if (e.kind_code() != EventKind::TieSlurStart || (e.GlyphChar & 7) != span_kind::kTie || e.Value == 0)
        continue;
      const EventLocation span_at{note_at.Page, note_at.Stave, note_at.Bar, static_cast<int16_t>(slot)};
      if (span_note(score, span_at) != nullptr) starts.note_ids.push_back(e.Value);
    }
  }
  if (starts.note_ids.empty()) return false;
  const int32_t id = score.event(note_at.Page, note_at.Stave, note_at.Bar, note_at.Slot).EventId;
  // An id of 0 names no note, so it never matches.
  return id != 0 && std::find(starts.note_ids.begin(), starts.note_ids.end(), id) != starts.note_ids.end();
}

ChordSlots chord_slots(const ScoreTables& score, const EventLocation& note_at) {
  auto kind_at = [&](int slot) {
    return score.event(note_at.Page, note_at.Stave, note_at.Bar, slot).kind_code();
  };
  const int count = score.count(note_at.Page, note_at.Stave, note_at.Bar);
  // With chord notes in slots 4 and 5 and their closing note in 6, each of the three gives {4, 6}:
  // going back tests the slot before, going forward the slot itself.
  ChordSlots chord{note_at.Slot, note_at.Slot};
  while (chord.first > 1 && kind_at(chord.first - 1) == EventKind::ChordNote) --chord.first;
  while (chord.last < count && kind_at(chord.last) == EventKind::ChordNote) ++chord.last;
  return chord;
}

}  // namespace vellora::music
