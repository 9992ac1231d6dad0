#pragma once
// What the edit operations work on: the score model, the state of the tools that take two clicks
// or a drag, the notation window's overlays that a drag or a selection draws, the progress report
// of a rebuild, and the ports through which an edit asks the layers above it for a redraw, a sound,
// a translation or the end of a long run.

#include <cstdint>
#include <functional>
#include <optional>

#include "editing/rhythm_tool_state.h"
#include "score/model_context.h"
#include "score/progress_report.h"
#include "ui/control_array.h"
#include "ui/line.h"
#include "ui/shape.h"
#include "ui/window.h"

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

// The notation window's overlays, indexed by system line: the block-selection rectangle and the
// two legs of a hairpin being dragged.
struct NotationOverlays {
  ui::ControlArray<ui::Shape>& Shape1;
  ui::ControlArray<ui::Line>& Line2;
  ui::ControlArray<ui::Line>& Line3;
};

struct EditPorts {
  // The stave views draw the current page again, or the bar (Current_Page, Current_Stave,
  // Current_Bar).
  std::function<void()> redraw_page;
  std::function<void()> redraw_bar;
  // The notation window shows a first tie or slur click.
  std::function<void(const ArcMark&)> show_slur_mark;
  // MIDI output sounds the note of the current-event registers when it is on.
  std::function<void()> Midi_Midi_Sound_Note;
  // Translate and lay out the whole score (with Immediate Translation on).
  std::function<void()> Translate_Click;
  // The braille translation takes its temporary span continuations out of the score.
  std::function<void()> Braille_Remove_Temp_Events;
  // The start of a score rebuild run from the settings dialog: the main frame takes input again,
  // the dialog goes, the palette is cleared and the notation window repaints.
  std::function<void()> rebuild_started;
  // The notation window: unloads stave views 1 and up; makes the stave views for the score's
  // staves; sizes the stave pictures for the zoom step and sets the scroll range.
  std::function<void()> Unload_Stave_Views;
  std::function<void()> Notation_DefineStaves;
  std::function<void()> Set_Pic_Height;
  // MIDI output: opens device Midi_Device_Id; closes it; resets it (opening it again when the
  // reset fails); switches it off.
  std::function<void()> Midi_Open;
  std::function<void()> Midi_Close;
  std::function<void()> Midi_Midi_On;
  std::function<void()> Midi_Midi_Off;
  // The windows show the score document as it now stands (after a reader or an import wrote it).
  std::function<void()> show_document;
  // The pointer over the main frame, the notation window and the braille window.
  std::function<void(ui::MousePointer)> show_busy_pointer;

  // Calls `visit(name, port_is_bound)` for every port.
  template <typename Visit>
  void each(Visit visit) const {
    visit("redraw_page", static_cast<bool>(redraw_page));
    visit("redraw_bar", static_cast<bool>(redraw_bar));
    visit("show_slur_mark", static_cast<bool>(show_slur_mark));
    visit("Midi_Midi_Sound_Note", static_cast<bool>(Midi_Midi_Sound_Note));
    visit("Translate_Click", static_cast<bool>(Translate_Click));
    visit("Braille_Remove_Temp_Events", static_cast<bool>(Braille_Remove_Temp_Events));
    visit("rebuild_started", static_cast<bool>(rebuild_started));
    visit("Unload_Stave_Views", static_cast<bool>(Unload_Stave_Views));
    visit("Notation_DefineStaves", static_cast<bool>(Notation_DefineStaves));
    visit("Set_Pic_Height", static_cast<bool>(Set_Pic_Height));
    visit("Midi_Open", static_cast<bool>(Midi_Open));
    visit("Midi_Close", static_cast<bool>(Midi_Close));
    visit("Midi_Midi_On", static_cast<bool>(Midi_Midi_On));
    visit("Midi_Midi_Off", static_cast<bool>(Midi_Midi_Off));
    visit("show_document", static_cast<bool>(show_document));
    visit("show_busy_pointer", static_cast<bool>(show_busy_pointer));
  }
};

struct EditContext : ModelContext {
  RhythmToolState& rhythm;
  NotationOverlays overlays;
  ProgressReport& progress;
  EditPorts& ports;
};

}  // namespace vellora
