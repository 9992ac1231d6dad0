#pragma once
// The pointer registers as the point an edit started from a window enters its event at. The edit
// works on the pointer itself: where it leaves the point (a note snapped to the grid, the button a
// rest or a unison turned) is where the next press and release find the pointer.

#include "score/entry_point.h"
#include "score/registers.h"

namespace vellora {

class PointerEntry {
 public:
  explicit PointerEntry(Registers& reg) : reg_(reg), at_{reg.Mouse_X, reg.Mouse_Y, reg.Mouse_Button} {}
  ~PointerEntry() {
    reg_.Mouse_X = at_.x;
    reg_.Mouse_Y = at_.y;
    reg_.Mouse_Button = at_.button;
  }
  PointerEntry(const PointerEntry&) = delete;
  PointerEntry& operator=(const PointerEntry&) = delete;

  EntryPoint& at() { return at_; }

 private:
  Registers& reg_;
  EntryPoint at_;
};

}  // namespace vellora
