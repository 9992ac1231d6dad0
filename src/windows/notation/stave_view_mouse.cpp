#include "windows/notation/stave_view_mouse.h"

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/edit_dispatch.h"
#include "editing/event_retiming.h"
#include "editing/hairpin_finisher.h"
#include "editing/tuplet_tool.h"
#include "notation/cursor_highlight.h"
#include "rhythm/auto_beam.h"
#include "score/before_first_beat.h"
#include "score/note_glyph.h"
#include "score/registers.h"
#include "score/undo_snapshot.h"
#include "windows/common/pointer_entry.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_view_context.h"

namespace vellora {

namespace {

constexpr int kGreyPalette = 8;

bool hairpin_mode(int16_t mode) { return mode == EditMode::ModeCres || mode == EditMode::ModeDecres; }

// A hairpin's wedge is never shorter than this, to the right of the press.
constexpr double kShortestWedge = 10;

// A leg of the wedge from (x, y) to `rise` above or below it at the shortest length: a click with
// no drag to stretch the legs still makes a wedge that length, never one from the view's edge.
void set_shortest_leg(ui::Line& line, double x, double y, double rise) {
  line.set_ends({x, y, x + kShortestWedge, y + rise});
}

// Keeps where the press found the pointer, for the release to tell a click from a drag.
void record_press(const StaveViewContext& ctx) {
  ctx.view.Press_Beat = ctx.reg.pending.Beat;
  ctx.view.Press_Tick = ctx.reg.pending.Ticks;
  ctx.view.Press_Value = ctx.reg.pending.Value;
}

// The window keeps its place from a press until the pointer has moved away from it.
void hold_still_for_press(StaveViewState& view, const ui::MouseEvent& e) {
  view.Hold_X = static_cast<float>(e.x);
  view.Hold_Y = static_cast<float>(e.y);
  view.holding_still = true;
}

}  // namespace

void stave_view_mouse_down(const StaveViewContext& ctx, int index, const ui::MouseEvent& e) {
  FailureScope scope("Picture1_MouseDown");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  RhythmToolState& drag = ctx.rhythm;
  reg.Current_Line = to_i16(static_cast<long long>(index));
  hold_still_for_press(ctx.view, e);
  // The press acts on what the window shows: a follow still waiting would move it from under it.
  ctx.notation_window.drop_line_half_follow();
  const bool left = e.button == ui::kLeftButton;
  if (left) {
    scope.step([&] {
      ui::Shape& band = ctx.notation_window.selection_boxes(index);
      band.set_visible(false);
      ui::ShapeBounds bounds = band.bounds();
      bounds.left = e.x;
      bounds.top = e.y;
      band.set_bounds(bounds);
      ctx.notation_window.stave_views(index).refresh();
    });
    reg.Mouse_X = static_cast<float>(e.x);
    reg.Mouse_Y = static_cast<float>(e.y);
    scope.step([&] {
      reg.Current_Bar = bar_under(ctx, index, e.x);
      locate_mouse(ctx);
      record_press(ctx);
      drag.Drag_Start_Bar = reg.Current_Bar;
      place_after_opening_signs(reg.pending.Beat, reg.pending.Ticks);
      drag.Drag_Start_Beat = reg.pending.Beat;
      drag.Drag_Start_Tick = reg.pending.Ticks;
    });
    if (hairpin_mode(tool.Edit_Mode)) {
      // A crescendo's legs open from the press point; a decrescendo's close on it from 200 apart.
      const bool opening = tool.Edit_Mode == EditMode::ModeCres;
      const double spread = opening ? 0 : 100;
      scope.step([&] {
        ui::Line& upper = ctx.notation_window.wedge_upper_legs(index);
        ui::Line& lower = ctx.notation_window.wedge_lower_legs(index);
        upper.set_visible(false);
        lower.set_visible(false);
        set_shortest_leg(upper, e.x, e.y - spread, opening ? -100 : 100);
        set_shortest_leg(lower, e.x, e.y + spread, opening ? 100 : -100);
        ctx.notation_window.stave_views(index).refresh();
      });
    }
  }
  // The other buttons find the pointer where its last movement located it.
  if (!left) record_press(ctx);
  if (e.button == ui::kRightButton && tool.Block_Selected) {
    if (tool.Edit_Mode == EditMode::ModeBeam) {
      scope.step([&] { auto_beam_bar(ctx, tool.Current_Part); });
      scope.step([&] { ctx.ports.redraw_page(); });
      return ui::report_failures(ctx.dialogs, scope);
    }
    if (tool.Tool_State == EventKind::Tuplet) {
      scope.step([&] { Notation_Tuplet(ctx); });
      scope.step([&] { ctx.ports.redraw_page(); });
      return ui::report_failures(ctx.dialogs, scope);
    }
  }
  // The glyph still follows the button of the press before; the double-click that enters the
  // event comes after this press and finds its button.
  scope.step([&] {
    PointerEntry pointer(reg);
    Notation_Get_Note_Char(ctx, pointer.at());
  });
  reg.Mouse_Button = static_cast<int16_t>(e.button);
  if (tool.Tool_State > 0) scope.step([&] { Notation_Show_Position(ctx); });
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_mouse_up(const StaveViewContext& ctx, int /*index*/, const ui::MouseEvent& e) {
  FailureScope scope("Picture1_MouseUp");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  RhythmToolState& drag = ctx.rhythm;
  if (hairpin_mode(tool.Edit_Mode)) {
    reg.Mouse_X = static_cast<float>(e.x);
    reg.Mouse_Y = static_cast<float>(e.y);
    scope.step([&] {
      reg.Current_Bar = bar_under(ctx, reg.Current_Line, e.x);
      locate_mouse(ctx);
      drag.Drag_End_Bar = reg.Current_Bar;
      place_after_opening_signs(reg.pending.Beat, reg.pending.Ticks);
      drag.Drag_End_X = to_i16(round_half_even(e.x));
      drag.Drag_End_Beat = reg.pending.Beat;
      drag.Drag_End_Tick = reg.pending.Ticks;
      PointerEntry pointer(reg);
      Notation_Tie(ctx, pointer.at());
    });
  }
  if (reg.Current_Slot != 0) {
    scope.step([&] {
      ScoreEvent& event =
          ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot);
      event.Kind = static_cast<int16_t>(event.Kind & KindMask);
    });
  }
  bool other_bar = false;
  scope.step([&] { other_bar = reg.Current_Bar != bar_under(ctx, reg.Current_Line, reg.Mouse_X); });
  if (other_bar) {
    scope.step([&] { ctx.ports.redraw_page(); });
    return ui::report_failures(ctx.dialogs, scope);
  }
  const bool moves_notes = tool.Edit_Mode == EditMode::ModeInsert || tool.Edit_Mode == EditMode::ModeAdd;
  const bool inside = reg.Mouse_Y > 0 && reg.Mouse_Y < reg.Pic_Scale_Height;
  if (reg.Current_Slot > 0 && moves_notes && inside) {
    // The selected note goes where it was dragged to. Released where it was pressed, it was only
    // clicked (the first half of a double-click that enters a note there): the note stays as it is,
    // its part and length too.
    reg.pending.Flags = 0;
    scope.step([&] { locate_mouse(ctx); });
    const StaveViewState& view = ctx.view;
    const bool moved = reg.pending.Beat != view.Press_Beat || reg.pending.Ticks != view.Press_Tick;
    const bool dragged = moved || reg.pending.Value != view.Press_Value;
    bool keeps_its_music = false;
    scope.step([&] { keeps_its_music = selected_note_keeps_its_music(ctx); });
    if (keeps_its_music ? moved : dragged) {
      PointerEntry pointer(reg);
      if (keeps_its_music) {
        scope.step([&] { move_selected_note(ctx, pointer.at()); });
      } else {
        scope.step([&] { Notation_Get_Note_Char(ctx, pointer.at()); });
        scope.step([&] { Notation_Edit_Bar(ctx, pointer.at()); });
      }
    }
    reg.pending.Flags = 0;
    reg.Current_Slot = 0;
  }
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_click(const StaveViewContext& ctx, int /*index*/) {
  FailureScope scope("Picture1_Click");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  // A hairpin tool lasts for one drag: its release has stored the hairpin.
  if (hairpin_mode(tool.Edit_Mode)) {
    tool.Edit_Mode = EditMode::ModeNone;
    scope.step([&] { ctx.frame.Clear_Buttons(); });
  }
  if (tool.Edit_Mode == EditMode::ModeStaccato && reg.Current_Slot != 0)
    scope.step([&] { ctx.view_ports.show_articulation(); });
  scope.step([&] {
    reg.Current_Bar = bar_under(ctx, reg.Current_Line, reg.Mouse_X);
    locate_mouse(ctx);
  });
  scope.step([&] { ctx.view_ports.LinkBtoN(); });
  if (tool.Edit_Mode == EditMode::ModeEventInfo && reg.Current_Slot > 0)
    scope.step([&] { ctx.view_ports.show_event_info(fill_event_info(ctx, reg.Current_Slot)); });
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_double_click(const StaveViewContext& ctx, int /*index*/) {
  FailureScope scope("Picture1_DblClick");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  if (tool.Tool2_Key.empty()) tool.Tool_State = 0;
  if (tool.Edit_Mode == EditMode::ModeInsert && reg.Current_Slot > 0) return;
  // With no tool a double-click inserts nothing; Delete and the staccato tool act on the event
  // there whatever tool inserted last, also when none has since a load.
  const bool acts_on_event =
      tool.Edit_Mode == EditMode::ModeDelete || tool.Edit_Mode == EditMode::ModeStaccato;
  if (tool.Tool_State <= 0 && !acts_on_event) return;
  scope.step([&] { Notation_Save_Undo(ctx.score, ctx.reg); });
  scope.step([&] {
    locate_mouse(ctx);
    place_after_opening_signs(reg.pending.Beat, reg.pending.Ticks);
  });
  reg.pending.Flags = 0;
  {
    PointerEntry pointer(reg);
    scope.step([&] { Notation_Get_Note_Char(ctx, pointer.at()); });
    scope.step([&] { Notation_NoteEdit(ctx, pointer.at()); });
  }
  reg.pending.Flags = 0;
  // With the staccato tool the first click has opened the articulation dialog on the note, and
  // the double-click has toggled its staccato since: the dialog shows the marks as they are now.
  if (tool.Edit_Mode == EditMode::ModeStaccato) scope.step([&] { ctx.view_ports.show_articulation_marks(); });
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_got_focus(const StaveViewContext& ctx, int index) {
  FailureScope scope("Picture1_GotFocus");
  Registers& reg = ctx.reg;
  reg.Active_Editor = kNotationEditor;
  scope.step([&] { ctx.frame.enable_menu_command("Del_Sel", true); });
  scope.step([&] { ctx.view_ports.hide_stop_window(); });
  scope.step([&] { ctx.view_ports.show_notation_captions(); });
  // The cursor comes to this view: the bar it leaves keeps no highlight. A click in another view
  // first gives the keyboard back to the view that had it, which marks what lies at the pointer's x
  // there, though the pointer is not over it.
  scope.step([&] { drop_cursor_bar_highlight(ctx); });
  reg.Current_Line = to_i16(static_cast<long long>(index));
  scope.step([&] { locate_mouse(ctx); });
  // The stave lines are drawn in the view's foreground colour: the focused line stands out.
  scope.step([&] {
    for (int i = 0; i < ctx.draw.Stave_Pictures; ++i) {
      ui::PictureBox& view = ctx.notation_window.stave_views(i);
      const ui::Colour colour = i == index ? ui::kBlack : ui::palette_colour(kGreyPalette);
      view.set_fore_colour(colour);
      view.graphics().ForeColor = colour;
    }
  });
  scope.step([&] { ctx.ports.redraw_page(); });
  reg.Current_Slot = 0;
  ui::report_failures(ctx.dialogs, scope);
}

void stave_view_lost_focus(const StaveViewContext& ctx, int index) {
  FailureScope scope("Picture1_LostFocus");
  scope.step([&] {
    ctx.notation_window.selection_boxes(index).set_visible(false);
    ctx.notation_window.stave_views(index).refresh();
  });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
