#pragma once
// The values a score file may hold, item by item. The reader refuses a file holding any other, and
// Save asks the same of a score before it writes it: one rule for both, so that what the program
// saves it always loads.

#include <cstdint>
#include <optional>
#include <string>

#include "score/score_event.h"

namespace vellora {

// The bounds of a whole-number item.
struct ItemRange {
  long long low, high;
};

// A time signature word as the stave table and the time events hold it (16 bits): numerator in
// the low byte, denominator above; 1 and 2 are common time and alla breve, 0 is taken as 4/4.
inline constexpr ItemRange kTimeWordRange{0, 0x7FFF};
inline constexpr ItemRange kClefRange{ClefCode::Treble, ClefCode::Bass};
inline constexpr ItemRange kKeyRange{-7, 7};
// A bar's start in ticks, kept as a double by the reader: whole numbers beyond 2^53 would not
// come back as they went.
inline constexpr ItemRange kStartTickRange{-(1LL << 53), 1LL << 53};

// "is out of range: 130" when the value lies outside the range, the way the reader says it.
std::optional<std::string> range_problem(long long value, ItemRange range);

// The items of an event, in the order the file holds them.
enum class EventItem {
  Kind,
  Beat,
  Tick,
  Value,
  Duration,
  Accidental,
  Partner,
  Flags,
  Id,
  EntryX,
  GlyphY,
  Glyph,
  StaffY,
};
inline constexpr int kEventItemCount = 13;

// The item's name in the messages: an event of a text kind holds its text's number where the
// others hold a glyph.
const char* event_item_name(EventItem item, int16_t kind_code);

// What the rule says of one item of an event, its items before it being as they are.
enum class ItemVerdict : uint8_t { Taken, OutOfRange, NotAKind, NoDecimal };
ItemVerdict event_item_verdict(const ScoreEvent& e, EventItem item);

// Why the reader refuses this item of the event ("is out of range: 130"); nothing when the item
// may stand.
std::optional<std::string> event_item_problem(const ScoreEvent& e, EventItem item);

// The first item of the event the reader would refuse, and why.
struct EventItemFault {
  EventItem item;
  std::string problem;
};
std::optional<EventItemFault> event_fault(const ScoreEvent& e);

// The kind an event is saved with. The highlight marks the event selected now: the selection is
// the session's, not the score's, and a load puts every bar in order, which takes the mark off. A
// kind the reader refuses is saved as it is, so that Save's refusal names it as the reader would.
inline int16_t kind_as_saved(int16_t kind) {
  const bool marked = (kind & KindMask) >= 1 && (kind & ~(KindMask | KindHighlight)) == 0;
  return marked ? static_cast<int16_t>(kind & ~KindHighlight) : kind;
}

// The clef, key and time that open a page are stored without an event number, and keep none. They
// are known by their kind, not their slot: the bar's order puts an event that stands before the
// first beat ahead of them, and a score saved so must load with the same numbers.
inline bool keeps_no_event_number(int bar, int16_t kind_code) {
  return bar == 1 &&
         (kind_code == EventKind::Clef || kind_code == EventKind::KeySig || kind_code == EventKind::TimeSig);
}

// Why the reader refuses a file that gives one event number to two events: links name events by
// number, and one of the two would be out of their reach.
std::string number_given_twice_text(int32_t id);
// Why it refuses a file whose events saved without a number are more than the numbers left after
// its largest.
inline constexpr const char* kTooManyToNumberText = "It holds more events than this program can number.";

}  // namespace vellora
