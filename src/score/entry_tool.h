#pragma once
// The tool an event is entered or drawn with: its kind, its length and its part. The palette's
// tool registers hold the user's choice; work that places or draws events of its own (an import, a
// rebuild, the chord and tuplet procedures, the tools that place a second event) hands the
// procedures a tool of its own, so the palette keeps what the user chose.

#include <cstdint>

#include "score/tool_state.h"

namespace vellora {

struct EntryTool {
  int16_t kind = 0;  // a Tool_State code
  float length = 0;  // a Duration_Code
  int16_t part = 0;  // a Current_Part

  bool operator==(const EntryTool&) const = default;

  // The palette's own tool.
  static EntryTool of(const ToolState& palette) {
    return {palette.Tool_State, palette.Duration_Code, palette.Current_Part};
  }
};

// The tool registers a procedure works with for `entry`: a copy of the palette, its other settings
// (edit mode, grid, bar-line and volta kinds, tuplet shift) in force, with the kind, length and part
// of `entry`. The palette itself is not changed.
inline ToolState entered_with(const ToolState& palette, const EntryTool& entry) {
  ToolState working = palette;
  working.Tool_State = entry.kind;
  working.Duration_Code = entry.length;
  working.Current_Part = entry.part;
  return working;
}

}  // namespace vellora
