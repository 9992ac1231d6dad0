#pragma once
// A tie or slur between two places of the score: a start event (kind 25) at the first place and an
// end event (kind 26) at the second, each naming the other in PartnerId and, in Value, the event id
// of the note at its place (0 for none). The tie and slur tool links what two clicks point at; the
// loaders and importers that re-create a file's ties and slurs link the notes they already know.

#include <cstdint>

namespace vellora {

struct EditContext;
class FailureScope;
struct EventLocation;
struct ScoreTables;

// Where a span event stands.
struct SpanPlace {
  int16_t page = 0;
  int16_t stave = 0;
  int16_t bar = 0;
  int16_t beat = 0;
  int32_t tick = 0;
  bool operator==(const SpanPlace&) const = default;
};

struct TieSlurEnds {
  SpanPlace start;
  SpanPlace end;
  // The notes at the two places, 0 for none; a span event names its note only while it exists.
  int32_t start_note = 0;
  int32_t end_note = 0;
  // Both events stand at the start point's height (start_y) and keep its x (start_x), and take
  // end_x as their entry x, as the tool's first and second clicks give them.
  float start_x = 0;
  float start_y = 0;
  float end_x = 0;
  // The part both events belong to.
  int16_t part = 0;
  // The button the events are entered with: 2 marks their stems turned, as a right-button entry
  // marks a note's.
  int16_t button = 1;
};

// The ids of the two events; 0 for one not made.
struct TieSlurPair {
  int32_t start_id = 0;
  int32_t end_id = 0;
};

// Inserts the end event at ends.end, then the start event at ends.start, as the tool's second
// click does, and gives the tied note the accidental of the first when the two have one pitch: a
// written sign becomes the same sign in force, a sign in force stays. Two places of one time make
// nothing; an end that cannot be made leaves no start, and a start that cannot be made leaves the
// end naming no partner. The palette's tool registers and the pointer are left as they are; the
// position registers stand at the start place once the end is made (at the end place before).
// Under Batch_Link_Mode the bars are neither ordered nor redrawn. Failures go to `scope`.
TieSlurPair link_tie_slur(const EditContext& ctx, const TieSlurEnds& ends, FailureScope& scope);

// The same, a failure reported at its end in the standard error box under the tool's name.
TieSlurPair link_tie_slur(const EditContext& ctx, const TieSlurEnds& ends);

// The ends of a tie or slur from the event at `from` to the event at `to`, in the first event's
// part, at the first event's height: the ends a loader gives a link it knows by its two events.
// Failure 9 when either place holds no event.
TieSlurEnds ends_between(ScoreTables& score, const EventLocation& from, const EventLocation& to);

}  // namespace vellora
