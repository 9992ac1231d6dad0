#pragma once
// A drag judged by what the user named with it. The note or rest the release of a drag moves may
// take a length only from a note or rest tool in hand, and a pitch (or a rest's value) only from
// the height that tool's pointer stands at; with any other tool in hand, none at all, it keeps its
// own length and pitch, whatever the registers held from the event entered before.

#include <cstdint>
#include <optional>

#include "app/application.h"
#include "score/score_event.h"

namespace vellora::fuzz {

class DraggedNote {
 public:
  // The event the release of the drag acts on, the one selected while the button is held, when it
  // is a note or rest; and what the tool in hand and the pointer name.
  explicit DraggedNote(const Application& app);

  // A finding when the note or rest, after the release, has a length or value that is neither its
  // own nor the one named.
  void check(const Application& app) const;

 private:
  std::optional<ScoreEvent> note_;
  std::optional<float> length_named_;
  std::optional<int16_t> value_named_;
};

}  // namespace vellora::fuzz
