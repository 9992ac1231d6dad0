#pragma once
// What the edit operations work on: the score model, the state of the tools that take two clicks
// or a drag, the progress report of a rebuild, and the ports through which an edit asks the layers
// above it for a redraw, a sound, a translation, the end of a long run, or what a drag or a
// selection drew over the notation.

#include <cstdint>
#include <functional>
#include <optional>

#include "editing/rhythm_tool_state.h"
#include "score/model_context.h"
#include "score/progress_report.h"
#include "ui/geometry.h"
#include "ui/mouse_pointer.h"
#include "ui/port.h"

namespace vellora {

// The arc a first tie or slur click leaves on the stave view `picture`: centre, radius, start and
// end angle in radians, aspect ratio. It is no event, and the next redraw of the page removes it.
struct ArcMark {
  int16_t picture = 0;
  double x = 0;
  double y = 0;
  double radius = 0;
  double start = 0;
  double end = 0;
  double aspect = 0;
  bool operator==(const ArcMark&) const = default;
};

struct EditPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // The stave views draw the current page again, or the bar (Current_Page, Current_Stave,
  // Current_Bar).
  ui::Port<void()> redraw_page{this, "redraw_page"};
  ui::Port<void()> redraw_bar{this, "redraw_bar"};
  // The notation window shows a first tie or slur click.
  ui::Port<void(const ArcMark&)> show_slur_mark{this, "show_slur_mark"};
  // MIDI output sounds the note of the pending event, `length` (a Duration_Code) long,
  // when it is on; a length above 16 is made 0.
  ui::Port<void(float& length)> Midi_Midi_Sound_Note{this, "Midi_Midi_Sound_Note"};
  // Translate and lay out the whole score (with Immediate Translation on).
  ui::Port<void()> Translate_Click{this, "Translate_Click"};
  // The braille translation takes its temporary span continuations out of the score.
  ui::Port<void()> Braille_Remove_Temp_Events{this, "Braille_Remove_Temp_Events"};
  // The start of a score rebuild run from the settings dialog: the main frame takes input again,
  // the dialog goes, the palette is cleared and the notation window repaints.
  ui::Port<void()> rebuild_started{this, "rebuild_started"};
  // The notation window: unloads stave views 1 and up; makes the stave views for the score's
  // staves; sizes the stave pictures for the zoom step and sets the scroll range.
  ui::Port<void()> Unload_Stave_Views{this, "Unload_Stave_Views"};
  ui::Port<void()> Notation_DefineStaves{this, "Notation_DefineStaves"};
  ui::Port<void()> Set_Pic_Height{this, "Set_Pic_Height"};
  // MIDI output: opens device Midi_Device_Id; closes it; resets it (opening it again when the
  // reset fails); switches it off.
  ui::Port<void()> Midi_Open{this, "Midi_Open"};
  ui::Port<void()> Midi_Close{this, "Midi_Close"};
  ui::Port<void()> Midi_Midi_On{this, "Midi_Midi_On"};
  ui::Port<void()> Midi_Midi_Off{this, "Midi_Midi_Off"};
  // The windows show the score document as it now stands (after a reader or an import wrote it).
  ui::Port<void()> show_document{this, "show_document"};
  // The pointer over the main frame, the notation window and the braille window.
  ui::Port<void(ui::MousePointer)> show_busy_pointer{this, "show_busy_pointer"};
  // The block-selection rectangle (notation_window.selection_boxes) over stave picture `line`:
  // whether that picture is made, the rectangle's place (failure 340 when it is not), and the
  // rectangle hidden, emptied first by clear_selection.
  ui::Port<bool(int line)> has_selection{this, "has_selection"};
  ui::Port<ui::ShapeBounds(int line)> selection_bounds{this, "selection_bounds"};
  ui::Port<void(int line)> clear_selection{this, "clear_selection"};
  ui::Port<void(int line)> hide_selection{this, "hide_selection"};
  // The wedge a hairpin drag drew over stave picture `line` (notation_window.wedge_upper_legs and
  // wedge_lower_legs) hides; the upper leg's ends are given back (failure 340 when the picture has none).
  ui::Port<ui::LineEnds(int line)> take_hairpin_wedge{this, "take_hairpin_wedge"};
  // Both legs of that wedge are folded to nothing, ready for the next drag.
  ui::Port<void(int line)> clear_hairpin_wedge{this, "clear_hairpin_wedge"};
};

// The edits write every part of the model (a rebuild its warnings and their help too): all of it.
struct EditContext : ModelContext {
  RhythmToolState& rhythm;
  ProgressReport& progress;
  EditPorts& ports;
};

// `ctx` working with the tool registers `tool` (made by entered_with) in place of the palette's.
inline EditContext with_tool(const EditContext& ctx, ToolState& tool) {
  return EditContext{
      {ctx.score, ctx.reg, ctx.layout, tool, ctx.pitch, ctx.settings, ctx.dialogs, ctx.warnings, ctx.help},
      ctx.rhythm,
      ctx.progress,
      ctx.ports};
}

}  // namespace vellora
