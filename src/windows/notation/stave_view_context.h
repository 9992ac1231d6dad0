#pragma once
// What the stave views' mouse, key and pointer handlers work on: the hit test's context (the
// score, the registers, the tools, the stave pictures and their overlays, the status read-out),
// the handlers' own state, the windows whose operations they call, and the ports through which
// they open the event dialogs and move the braille caret.

#include <cstdint>
#include <functional>
#include <string>

#include "notation/stave_position.h"
#include "ui/port.h"
#include "windows/common/frame_ports.h"
#include "windows/dialogs/event_info_fill.h"

namespace vellora {

class NotationWindow;
class PartsWindow;

struct StaveViewState {
  // The pointer at the last movement with no button held: the fixed corner of a selection
  // rectangle dragged up or to the left.
  float Band_Anchor_X = 0;
  float Band_Anchor_Y = 0;
  // The note resolution, and the first character of its label, before key Q switched to free
  // placement; 0 until it has.
  int16_t Quantise_Saved = 0;
  int16_t Quantise_Char_Saved = 0;
  // Where the last left press found the pointer: beat, tick and pitch. A release that finds the
  // same place ends a click, not a drag: the note pressed on stays as it is.
  int16_t Press_Beat = 0;
  int32_t Press_Tick = 0;
  int16_t Press_Value = 0;
  // Where the last press of any button found the pointer, in the view's units, and whether the
  // window holds still for it. A double-click's second press comes within a few pixels of its
  // first; the window follows the pointer across the halves of a system again only once it has
  // moved further, so that no click of a double-click finds another part of the system under it.
  float Hold_X = 0;
  float Hold_Y = 0;
  bool holding_still = false;
  // Set while a handler runs: an event that arrives meanwhile (while an entered note sounds) is
  // dropped, so no edit starts inside another.
  bool handling = false;
};

struct StaveViewPorts : ui::PortGroup {
  using PortGroup::PortGroup;

  // Moves the braille caret to the first braille line of the measure at the cursor.
  ui::Port<void()> LinkBtoN{this, "LinkBtoN"};
  // The Event Info dialog (event_info_dialog), filled from the clicked event, shown modeless.
  ui::Port<void(const EventInfoFill&)> show_event_info{this, "show_event_info"};
  // The articulation dialog for the current event.
  ui::Port<void()> show_articulation{this, "show_articulation"};
  // The articulation dialog, when it is showing, shows the marks its event carries now.
  ui::Port<void()> show_articulation_marks{this, "show_articulation_marks"};
  // The lyric editor for bar `bar` of page `page`, its box holding `words`.
  ui::Port<void(int16_t page, int16_t bar, const std::string& words)> show_lyrics{this, "show_lyrics"};
  // The dynamics dialog with its text emptied, the fingering dialog with its boxes cleared, the
  // page marking dialog with its boxes cleared.
  ui::Port<void()> show_dynamics{this, "show_dynamics"};
  ui::Port<void()> show_fingering{this, "show_fingering"};
  ui::Port<void()> show_page_marking{this, "show_page_marking"};
  // Whether the dynamics, fingering or page marking dialog is showing; whether the fingering one is.
  ui::Port<bool()> entry_dialog_open{this, "entry_dialog_open"};
  ui::Port<bool()> fingering_open{this, "fingering_open"};
  // Hides the playback stop window.
  ui::Port<void()> hide_stop_window{this, "hide_stop_window"};
  // The main frame's status area: its captions for the notation ("No. Events:", "X:", "Y:"), and
  // the read-out of the position under the mouse.
  ui::Port<void()> show_notation_captions{this, "show_notation_captions"};
  ui::Port<void(const PositionStatus&)> show_position{this, "show_position"};
};

struct StaveViewContext : StavePositionContext {
  StaveViewState& view;
  StaveViewPorts& view_ports;
  FramePorts& frame;
  NotationWindow& notation_window;
  PartsWindow& Parts;
};

// Whether the hit test may scroll the window to the half of the system under the pointer (with
// Track Mouse on): only a movement with no button held does, away from the last press.
enum class WindowFollows { No, Pointer };

// The hit test at Mouse_X, Mouse_Y of stave picture Current_Line, with the read-out shown.
void locate_mouse(const StaveViewContext& ctx, WindowFollows follows = WindowFollows::No);

// The bar of the page that the half of stave picture `line` at x shows: the odd bar left of 662,
// the even bar from 662 on.
int16_t bar_under(const StaveViewContext& ctx, int line, double x);

// Whether the tool in hand has no length (a hairpin's, a volta's, a bar line's, a sign's), or there
// is none, and the event selected in the bar at the cursor (Current_Slot) is a note or rest. Only a
// note or rest tool names a length: the length a palette's tool put down by a key (the Dynamics and
// Fingering keys) leaves in the registers is named by nothing, until a pointer move takes the
// selected note's. Otherwise the registers hold whatever was named last: an edit at the pointer then
// moves the note in time alone, with its own length and pitch.
bool selected_note_keeps_its_music(const StaveViewContext& ctx);

// The cursor leaves its bar (Current_Page, Current_Stave, Current_Bar): the events there lose their
// highlight, so that only the bar the cursor goes to shows one. True when an event had it.
bool drop_cursor_bar_highlight(const StaveViewContext& ctx);

}  // namespace vellora
