#pragma once
// A drag, or the grace key, judged by what the user named with it. The note or rest the release of
// a drag moves, or the grace key makes a grace note, may take a length only from a note or rest
// tool in hand, and a pitch (or a rest's value) only from the height that tool's pointer stands at;
// with any other tool in hand, none at all, it keeps its own length and pitch, whatever the
// registers held from the event entered before.

#include <cstdint>
#include <optional>

#include "app/application.h"
#include "score/score_event.h"

namespace vellora::fuzz {

// Where the pitch the pointer names is found: after a drag's last movement the registers hold it;
// the grace key names it as it is pressed, and any pitch a note or rest tool names is taken.
enum class PitchNamed { InTheRegisters, AsTheKeyIsPressed };

class DraggedNote {
 public:
  // The event the release of the drag (or the key) acts on, the one selected, when it is a note or
  // rest; and what the tool in hand and the pointer name.
  explicit DraggedNote(const Application& app, PitchNamed pitch = PitchNamed::InTheRegisters);

  // A finding when the note or rest, after the release or the key, has a length or value that is
  // neither its own nor one named.
  void check(const Application& app) const;

 private:
  std::optional<ScoreEvent> note_;
  std::optional<float> length_named_;
  std::optional<int16_t> value_named_;
  bool any_value_named_ = false;
};

}  // namespace vellora::fuzz
