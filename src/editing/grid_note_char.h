#pragma once
// The note that shows the entry grid and the part new notes get: a note of the Quantise step,
// drawn as the note-value indicator of the main frame shows it.

#include <cstdint>

#include "score/entry_point.h"

namespace vellora {

struct Registers;
struct ScoreTables;
struct ToolState;
namespace ui {
class DialogService;
}

// The music-font character of a note of the length Quantise in the part Current_Part of `tool`,
// worked out through the registers of the event in hand (Note_Name "64", Cur_Glyph and the
// heights, from the clef of the current page's stave header) as a note entered with the left
// button at `at`, whose button is 1 afterwards. Failures are reported in the standard error box.
int32_t grid_note_char(const ScoreTables& score, Registers& reg, const ToolState& tool,
                       ui::DialogService& dialogs, EntryPoint& at);

}  // namespace vellora
