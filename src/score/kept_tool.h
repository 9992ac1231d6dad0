#pragma once
// Work that places events through the tool registers (the tool, the duration, the part) gives the
// user's values back when it ends, however it ends: a click afterwards finds the palette as it was
// left, not the last event the work placed. Each user keeps only the registers it borrows.

#include <cstdint>

#include "score/tool_state.h"

namespace vellora {

class KeptTool {
 public:
  // The registers to keep; the others are left as the work leaves them.
  struct Which {
    bool tool_state = false;
    bool duration = false;
    bool part = false;
  };

  KeptTool(ToolState& tool, Which which)
      : tool_(tool),
        which_(which),
        tool_state_(tool.Tool_State),
        duration_(tool.Duration_Code),
        part_(tool.Current_Part) {}
  ~KeptTool() {
    if (!released_) put_back();
  }
  KeptTool(const KeptTool&) = delete;
  KeptTool& operator=(const KeptTool&) = delete;

  // The registers are left as they are when the guard ends: for work that, when it fails, puts back
  // a whole kept state of its own.
  void release() { released_ = true; }

 private:
  void put_back() {
    if (which_.tool_state) tool_.Tool_State = tool_state_;
    if (which_.duration) tool_.Duration_Code = duration_;
    if (which_.part) tool_.Current_Part = part_;
  }

  ToolState& tool_;
  Which which_;
  bool released_ = false;
  int16_t tool_state_;
  float duration_;
  int16_t part_;
};

}  // namespace vellora
