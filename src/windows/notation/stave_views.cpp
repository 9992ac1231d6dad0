#include "windows/notation/stave_views.h"

#include <cstdint>

#include "base/failure_scope.h"
#include "notation/stave_picture_count.h"
#include "windows/notation/notation_window.h"

namespace vellora {

namespace {

template <typename C>
void unload_if_loaded(ui::ControlArray<C>& array, int index) {
  if (array.loaded(index)) array.unload(index);
}

}  // namespace

void Notation_DefineStaves(const StaveViewsContext& ctx) {
  FailureScope scope("Notation_DefineStaves");
  NotationRegisters& draw = ctx.draw;
  scope.step([&] { count_stave_pictures(draw, ctx.score); });
  for (int i = 1; i < draw.Stave_Pictures; ++i) {
    // A picture left over from a caller that did not remove it first fails to be made; it still
    // gets its companions, visibility and face.
    scope.step([&] { ctx.notation_window.stave_views.load(i); });
    scope.step([&] { ctx.notation_window.playback_cursors.load(i); });
    scope.step([&] { ctx.notation_window.selection_boxes.load(i); });
    scope.step([&] { ctx.notation_window.wedge_upper_legs.load(i); });
    scope.step([&] { ctx.notation_window.wedge_lower_legs.load(i); });
    scope.step([&] {
      ctx.notation_window.stave_views(i).set_visible(true);
      ctx.notation_window.playback_cursors(i).set_visible(false);
      ctx.notation_window.selection_boxes(i).set_visible(false);
      ctx.notation_window.wedge_upper_legs(i).set_visible(false);
      ctx.notation_window.wedge_lower_legs(i).set_visible(false);
      ctx.notation_window.stave_views(i).graphics().Font.name = "Vellora";
    });
  }
  // Each picture takes the size of the zoom step in force, so that the music font's size, set from
  // the zoom step, fits the stave; the pictures of a page touch one another.
  for (int i = 0; i < draw.Stave_Pictures; ++i) {
    scope.step([&] {
      const int32_t height = ctx.settings.Pic_Height * ui::kTwipsPerPixel;
      ctx.notation_window.place_stave_view(i, 0, 10 * height, height, 0);
    });
  }
  scope.step([&] { ctx.ports.Set_Pic_Height(); });
  ui::report_failures(ctx.dialogs, scope);
}

void Unload_Stave_Views(const StaveViewsContext& ctx) {
  for (int i = 1; i < ctx.draw.Stave_Pictures; ++i) {
    unload_if_loaded(ctx.notation_window.stave_views, i);
    unload_if_loaded(ctx.notation_window.playback_cursors, i);
    unload_if_loaded(ctx.notation_window.selection_boxes, i);
    unload_if_loaded(ctx.notation_window.wedge_upper_legs, i);
    unload_if_loaded(ctx.notation_window.wedge_lower_legs, i);
  }
}

}  // namespace vellora
