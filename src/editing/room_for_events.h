#pragma once
// The test every edit that adds events to the score makes before it changes anything: the score
// must still be one the program can save and load again. An edit that would make it larger is
// refused with a message that says why.

#include <cstdint>

namespace vellora {

struct EditContext;

inline constexpr const char* kNoRoomForEvents =
    "The bar cannot take more events: the score would be too large to save and load again.";

// Whether bar (page, stave, bar) can take `more` events, each numbered anew; when it cannot, the
// user is told (kNoRoomForEvents) and false. While links are made in a batch (an import or a
// conversion) nothing is asked: the batch checks the score it made as a whole.
bool room_for_events(const EditContext& ctx, int page, int stave, int bar, int more);

}  // namespace vellora
