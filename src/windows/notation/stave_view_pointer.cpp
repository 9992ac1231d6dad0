#include "windows/notation/stave_view_pointer.h"

#include <algorithm>
#include <cmath>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "notation/bar_drawing.h"
#include "notation/cursor_highlight.h"
#include "score/registers.h"
#include "score/score_event.h"
#include "windows/notation/notation_window.h"
#include "windows/notation/stave_view_context.h"
#include "windows/notation/stave_view_mouse.h"
#include "windows/notation/tool_pointers.h"

namespace vellora {

namespace {

// A hairpin's legs follow the pointer: the crescendo opens to a mouth 200 high at the pointer's
// x, the decrescendo closes on the press height there; never less than 10 long, pointing right.
void stretch_hairpin(const StaveViewContext& ctx, int index, double x, bool opening) {
  ui::Line& upper = ctx.notation_window.wedge_upper_legs(index);
  ui::Line& lower = ctx.notation_window.wedge_lower_legs(index);
  ui::LineEnds up = upper.ends();
  ui::LineEnds low = lower.ends();
  low.Y2 = low.Y1 + (opening ? 100 : -100);
  up.Y2 = up.Y1 + (opening ? -100 : 100);
  const double end = x > up.X1 + 10 ? x : up.X1 + 10;
  up.X2 = end;
  low.X2 = end;
  upper.set_ends(up);
  lower.set_ends(low);
  upper.set_visible(true);
  lower.set_visible(true);
  ctx.notation_window.stave_views(index).refresh();
}

// The selection rectangle stretches from its press corner; dragged up or to the left, the point
// where the pointer rested before the press stays its far corner.
void stretch_band(const StaveViewContext& ctx, int index, double x, double y) {
  ui::Shape& band = ctx.notation_window.selection_boxes(index);
  ui::ShapeBounds b = band.bounds();
  const StaveViewState& view = ctx.view;
  if (x > b.left) {
    b.width = x - b.left;
  } else if (view.Band_Anchor_X - x > 0) {
    b.width = view.Band_Anchor_X - x;
    b.left = x;
  }
  if (y > b.top) {
    b.height = y - b.top;
  } else if (view.Band_Anchor_Y - y > 0) {
    b.height = view.Band_Anchor_Y - y;
    b.top = y;
  }
  band.set_bounds(b);
  band.set_visible(true);
  ctx.notation_window.stave_views(index).refresh();
}

void show_tool_pointer(const StaveViewContext& ctx, double y) {
  int index = tool_pointer_index(ctx.tool.Tool1_Key, ctx.tool.Tool2_Key);
  if (index < 1 || index > 35) {
    for (int i = 0; i < ctx.draw.Stave_Pictures; ++i)
      ctx.notation_window.stave_views(i).set_mouse_pointer(ui::MousePointer::Default);
    return;
  }
  // Over the upper half of the stave a note's stem points down.
  if (index < 15 && y < ctx.reg.Pic_Scale_Height / 2.0 - 25) ++index;
  ui::PictureBox& view = ctx.notation_window.stave_views(ctx.reg.Current_Line);
  view.set_mouse_icon(tool_pointer_picture(index));
  view.set_mouse_pointer(ui::MousePointer::Custom);
}

void draw_ghost_ledgers(const StaveViewContext& ctx) {
  const Registers& reg = ctx.reg;
  ui::PictureBox& view = ctx.notation_window.stave_views(reg.Current_Line);
  const ui::Pen pen{1, view.graphics().ForeColor};
  for (double y : ghost_ledger_heights(reg.Mouse_Y, reg.Pic_Scale_Height))
    view.pointer_marks().line(reg.Mouse_X - 8, y, reg.Mouse_X + 10, y, pen);
  view.refresh();
}

// Farther than the two presses of a double-click lie apart on any desktop, in pixels.
constexpr double kDoubleClickReach = 8;

// Whether a movement to (x, y) of the view has left the reach of the last press, measured in the
// view's pixels at its present size.
bool left_press_reach(const StaveViewContext& ctx, int index, double x, double y) {
  const StaveViewState& view = ctx.view;
  const ui::PictureBox& picture = ctx.notation_window.stave_views(index);
  const ui::Geometry& g = picture.geometry();
  const double units_per_pixel_x = picture.scale_width() * ui::kTwipsPerPixel / std::max<int32_t>(g.width, 1);
  const double units_per_pixel_y =
      picture.scale_height() * ui::kTwipsPerPixel / std::max<int32_t>(g.height, 1);
  return std::abs(x - view.Hold_X) > kDoubleClickReach * units_per_pixel_x ||
         std::abs(y - view.Hold_Y) > kDoubleClickReach * units_per_pixel_y;
}

// With Track Mouse Position on, the cursor follows a free pointer into another bar or system: the
// read-out and the highlight stand where the pointer is, not in the bar clicked last. The bar it
// leaves loses its highlight.
void follow_pointer_to_its_bar(const StaveViewContext& ctx, int index, double x) {
  Registers& reg = ctx.reg;
  const int16_t bar = bar_under(ctx, index, x);
  if (index == reg.Current_Line && bar == reg.Current_Bar) return;
  if (drop_cursor_bar_highlight(ctx)) {
    reg.Draw_Stave = reg.Current_Stave;
    reg.Draw_Bar = reg.Current_Bar;
    Notation_Place_Notes_Bar(ctx);
  }
  reg.Current_Line = to_i16(static_cast<long long>(index));
  reg.Current_Bar = bar;
  reg.Current_Slot = 0;
}

}  // namespace

std::vector<double> ghost_ledger_heights(double y, double height) {
  std::vector<double> heights;
  const double middle = height / 2;
  // Strokes beyond the picture would not show: the loops stop at its edges.
  if (y > middle + 200)
    for (double at = middle + 300; at <= y + 50 && at <= height; at += 100) heights.push_back(at);
  if (y < middle - 200)
    for (double at = middle - 300; at >= y - 50 && at >= 0; at -= 100) heights.push_back(at);
  return heights;
}

void stave_view_mouse_move(const StaveViewContext& ctx, int index, const ui::MouseEvent& e) {
  // Feedback reports nothing: a step that fails is passed over.
  FailureScope scope("Picture1_MouseMove");
  Registers& reg = ctx.reg;
  ToolState& tool = ctx.tool;
  StaveViewState& view = ctx.view;
  if (tool.Tool2_Key.empty()) {
    tool.Tool_State = 1;
    if (reg.Current_Slot != 0)
      scope.step([&] {
        const ScoreEvent& selected =
            ctx.score.event(reg.Current_Page, reg.Current_Stave, reg.Current_Bar, reg.Current_Slot);
        // The pointer's note takes the selected event's length; the opening clef, key and time
        // hold the room they take there, which is no length (Event Info steps onto them).
        const int16_t kind = selected.kind_code();
        if (kind != EventKind::Clef && kind != EventKind::KeySig && kind != EventKind::TimeSig)
          tool.Duration_Code = selected.Duration;
      });
  }
  scope.step([&] { show_tool_pointer(ctx, e.y); });
  // The ghost strokes of the last movement go: they are marks of their own over the drawing, so
  // nothing under them needs drawing again.
  scope.step([&] {
    ui::PictureBox& current = ctx.notation_window.stave_views(reg.Current_Line);
    current.pointer_marks().clear();
    current.refresh();
  });
  const bool left_held = (e.button & ui::kLeftButton) != 0;
  if (left_held && (tool.Edit_Mode == EditMode::ModeCres || tool.Edit_Mode == EditMode::ModeDecres)) {
    scope.step([&] { stretch_hairpin(ctx, index, e.x, tool.Edit_Mode == EditMode::ModeCres); });
    return;
  }
  if (e.button == 0) {
    view.Band_Anchor_X = static_cast<float>(e.x);
    view.Band_Anchor_Y = static_cast<float>(e.y);
  }
  if (left_held && tool.Block_Selected) scope.step([&] { stretch_band(ctx, index, e.x, e.y); });
  // While a dialog waits to insert at the last position, the position stays.
  bool dialog_waits = false;
  scope.step([&] { dialog_waits = ctx.view_ports.entry_dialog_open(); });
  if (!dialog_waits) {
    reg.Mouse_X = static_cast<float>(e.x);
    reg.Mouse_Y = static_cast<float>(e.y);
  }
  // The window follows the pointer across the system only while no button is held, and not
  // before the pointer has left the place of the last press: never within a click or a drag.
  scope.step([&] {
    if (view.holding_still && left_press_reach(ctx, index, e.x, e.y)) view.holding_still = false;
  });
  const WindowFollows follows =
      e.button == 0 && !view.holding_still ? WindowFollows::Pointer : WindowFollows::No;
  if (follows == WindowFollows::Pointer && ctx.settings.Track_Mouse && !dialog_waits)
    scope.step([&] { follow_pointer_to_its_bar(ctx, index, e.x); });
  scope.step([&] {
    if (ctx.view_ports.fingering_open()) Notation_Show_Position(ctx);
  });
  if (index == reg.Current_Line) scope.step([&] { draw_ghost_ledgers(ctx); });
  if (reg.Active_Editor == kNotationEditor) {
    scope.step([&] {
      const bool selection = tool.Block_Selected;
      ctx.frame.enable_menu_command("Cut", selection);
      ctx.frame.enable_menu_command("Copy", selection);
      if (selection) ctx.frame.enable_menu_command("Del_Sel", true);
    });
  }
  // A note dragged to a new pitch sounds it, as the read-out names it.
  scope.step([&] {
    const int16_t before = reg.pending.Value;
    locate_mouse(ctx, follows);
    if (reg.pending.Value == before || e.button == 0) return;
    const int16_t pitch = reg.pending.Value;
    reg.pending.Value = static_cast<int16_t>(pitch + ctx.draw.Drag_Transpose);
    ctx.ports.Midi_Midi_Sound_Note(ctx.tool.Duration_Code);
    reg.pending.Value = pitch;
  });
}

void stave_view_mouse_leave(const StaveViewContext& ctx, int /*index*/) {
  ctx.notation_window.drop_line_half_follow();
}

}  // namespace vellora
