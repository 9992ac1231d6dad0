#pragma once
// The point an event is entered at on a stave picture, in the picture's own scale, and the button
// it was entered with. The stave view makes one from the pointer; a reader, an importer, the
// rebuild and the tools that place events of their own make their own, so that none of them moves
// the pointer.

#include <cstdint>

#include "score/score_event.h"

namespace vellora {

struct EntryPoint {
  // The entered event's x (its EntryX) and the height clicked (a text's, a fingering's side, the
  // place of a rest of a part).
  float x = 0;
  float y = 0;
  // 1 left, 2 right: a note entered with the right button turns its stem the other way. 0 none.
  int16_t button = 0;

  bool operator==(const EntryPoint&) const = default;
};

// The button a note was entered with, as its flags keep it: the right one for a note of no part
// whose stem it reversed, else the left. Placing the note again with it gives the stem it had.
inline int16_t entered_button(const ScoreEvent& note) {
  return note.part() == 0 && (note.Flags & EventFlags::StemFlip) != 0 ? 2 : 1;
}

}  // namespace vellora
