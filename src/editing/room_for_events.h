#pragma once
// The test every edit that adds events to the score makes before it changes anything: the score
// must still be one the program can save and load again. An edit that would make it larger is
// refused with a message that says why.

#include <concepts>
#include <cstdint>

#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"

namespace vellora {

// What a holder must have to make a RoomForEventsContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept RoomForEventsHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<const ScoreTables&>;
  { c.reg } -> std::convertible_to<const Registers&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What the test reads: the score's size, whether links are being made in a batch, and the message
// box that refuses. Made from any context holding these.
struct RoomForEventsContext {
  const ScoreTables& score;
  const Registers& reg;
  ui::DialogService& dialogs;

  RoomForEventsContext(const ScoreTables& s, const Registers& r, ui::DialogService& d)
      : score(s), reg(r), dialogs(d) {}
  template <RoomForEventsHolder Holder>
  RoomForEventsContext(const Holder& c) : RoomForEventsContext(c.score, c.reg, c.dialogs) {}
};

inline constexpr const char* kNoRoomForEvents =
    "The bar cannot take more events: the score would be too large to save and load again.";

// Whether bar (page, stave, bar) can take `more` events, each numbered anew; when it cannot, the
// user is told (kNoRoomForEvents) and false. While links are made in a batch (an import or a
// conversion) nothing is asked: the batch checks the score it made as a whole.
bool room_for_events(const RoomForEventsContext& ctx, int page, int stave, int bar, int more);

}  // namespace vellora
