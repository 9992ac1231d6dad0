#include "scorefile/score_file_values.h"

#include <cmath>

#include "base/number_text.h"
#include "score/score_file_room.h"  // kMaxScoreFileEventId
#include "score/score_tables.h"     // kTextStringCount

namespace vellora {

namespace {

constexpr int16_t kHighestKind = EventKind::SystemMark;
// Tick 64 is the end of a beat: a bar line closing its bar and a tuplet member that the spread
// brought to the beat's end stand there.
constexpr ItemRange kTickRange{0, 64};
constexpr ItemRange kNoteValueRange{0, RestValue};

bool is_note_or_rest(int16_t kind) {
  return kind == EventKind::Note || kind == EventKind::Rest || kind == EventKind::Overflow ||
         kind == EventKind::ChordNote || kind == EventKind::AddedNote;
}

// What the value of an event of this kind may be; other kinds keep anything there (a tie or slur
// keeps the id of its note, a bar line its kind of line).
std::optional<ItemRange> value_range(int16_t kind) {
  if (kind == EventKind::Clef || kind == EventKind::ClefChange) return kClefRange;
  if (kind == EventKind::KeySig) return kKeyRange;
  if (kind == EventKind::TimeSig) return kTimeWordRange;
  if (is_note_or_rest(kind)) return kNoteValueRange;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> range_problem(long long value, ItemRange range) {
  if (value >= range.low && value <= range.high) return std::nullopt;
  return "is out of range: " + number_text(static_cast<double>(value));
}

const char* event_item_name(EventItem item, int16_t kind_code) {
  switch (item) {
    case EventItem::Kind:
      return "kind";
    case EventItem::Beat:
      return "beat";
    case EventItem::Tick:
      return "tick";
    case EventItem::Value:
      return "value";
    case EventItem::Duration:
      return "duration";
    case EventItem::Accidental:
      return "accidental";
    case EventItem::Partner:
      return "partner";
    case EventItem::Flags:
      return "flags";
    case EventItem::Id:
      return "event id";
    case EventItem::EntryX:
      return "entry position";
    case EventItem::GlyphY:
      return "glyph position";
    case EventItem::Glyph:
      return names_a_text(kind_code) ? "text index" : "glyph";
    case EventItem::StaffY:
      return "staff position";
  }
  return "";
}

ItemVerdict event_item_verdict(const ScoreEvent& e, EventItem item) {
  const int16_t kind = e.kind_code();
  const auto within = [](long long value, ItemRange range) {
    return value >= range.low && value <= range.high ? ItemVerdict::Taken : ItemVerdict::OutOfRange;
  };
  switch (item) {
    case EventItem::Kind:
      if (e.Kind < 0) return ItemVerdict::OutOfRange;
      // The kind in bits 0-4 and the highlight mark in bit 5; nothing else.
      if ((e.Kind & ~(KindMask | KindHighlight)) != 0 || kind < 1 || kind > kHighestKind)
        return ItemVerdict::NotAKind;
      return ItemVerdict::Taken;
    case EventItem::Beat:
      return within(e.Beat, {0, INT16_MAX});
    case EventItem::Tick:
      return within(e.Ticks, kTickRange);
    case EventItem::Value:
      if (const std::optional<ItemRange> range = value_range(kind)) return within(e.Value, *range);
      return ItemVerdict::Taken;
    case EventItem::Duration:
      // Written as a plain decimal: infinity and NaN have none.
      return std::isfinite(e.Duration) ? ItemVerdict::Taken : ItemVerdict::NoDecimal;
    case EventItem::Id:
      return within(e.EventId, {0, kMaxScoreFileEventId});
    case EventItem::Glyph:
      // A text event's glyph field is its index into the text table.
      return names_a_text(kind) ? within(e.GlyphChar, {0, kTextStringCount - 1}) : ItemVerdict::Taken;
    case EventItem::Accidental:
    case EventItem::Partner:
    case EventItem::Flags:
    case EventItem::EntryX:
    case EventItem::GlyphY:
    case EventItem::StaffY:
      return ItemVerdict::Taken;
  }
  return ItemVerdict::Taken;
}

std::optional<std::string> event_item_problem(const ScoreEvent& e, EventItem item) {
  switch (event_item_verdict(e, item)) {
    case ItemVerdict::Taken:
      return std::nullopt;
    case ItemVerdict::NotAKind:
      return "is not a kind of event: " + std::to_string(e.Kind);
    case ItemVerdict::NoDecimal:
      return std::string("is out of range");
    case ItemVerdict::OutOfRange:
      break;
  }
  const long long value = item == EventItem::Kind    ? e.Kind
                          : item == EventItem::Beat  ? e.Beat
                          : item == EventItem::Tick  ? e.Ticks
                          : item == EventItem::Value ? e.Value
                          : item == EventItem::Id    ? e.EventId
                                                     : e.GlyphChar;
  return "is out of range: " + number_text(static_cast<double>(value));
}

std::optional<EventItemFault> event_fault(const ScoreEvent& e) {
  for (int i = 0; i < kEventItemCount; ++i) {
    const auto item = static_cast<EventItem>(i);
    // Most events are sound: the words are made only for the item refused.
    if (event_item_verdict(e, item) != ItemVerdict::Taken)
      return EventItemFault{item, *event_item_problem(e, item)};
  }
  return std::nullopt;
}

std::string number_given_twice_text(int32_t id) {
  return "It gives the event number " + std::to_string(id) + " to two events.";
}

}  // namespace vellora
