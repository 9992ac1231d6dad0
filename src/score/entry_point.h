#pragma once
// The point an event is entered at on a stave picture, in the picture's own scale, and the button
// it was entered with. The stave view makes one from the pointer; a reader, an importer, the
// rebuild and the tools that place events of their own make their own, so that none of them moves
// the pointer.

#include <cstdint>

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

}  // namespace vellora
