#include "notation/stave_views.h"

#include <cstdint>

#include "base/failure_scope.h"
#include "notation/notation_context.h"
#include "ui/dialog_service.h"

namespace vellora {

namespace {

template <typename C>
void unload_if_loaded(ui::ControlArray<C>& array, int index) {
  if (array.loaded(index)) array.unload(index);
}

}  // namespace

void Notation_DefineStaves(const NotationContext& ctx) {
  FailureScope scope("Notation_DefineStaves");
  NotationRegisters& draw = ctx.draw;
  // At most 16 staves and 32767 bars a page: the count fits.
  scope.step([&] {
    draw.Stave_Pictures = static_cast<int16_t>(ctx.score.Systems_Per_Page() * ctx.score.Staves_Per_System);
  });
  for (int i = 1; i < draw.Stave_Pictures; ++i) {
    // A picture left over from a caller that did not remove it first fails to be made; it still
    // gets its companions, visibility and face.
    scope.step([&] { ctx.Picture1.load(i); });
    scope.step([&] { ctx.Line1.load(i); });
    scope.step([&] { ctx.overlays.Shape1.load(i); });
    scope.step([&] { ctx.overlays.Line2.load(i); });
    scope.step([&] { ctx.overlays.Line3.load(i); });
    scope.step([&] {
      ctx.Picture1(i).set_visible(true);
      ctx.Line1(i).set_visible(false);
      ctx.overlays.Shape1(i).set_visible(false);
      ctx.overlays.Line2(i).set_visible(false);
      ctx.overlays.Line3(i).set_visible(false);
      ctx.Picture1(i).graphics().Font.name = "Vellora";
    });
  }
  // Each picture takes the size of the zoom step in force, so that the music font's size, set from
  // the zoom step, fits the stave; the pictures of a page touch one another.
  for (int i = 0; i < draw.Stave_Pictures; ++i) {
    scope.step([&] {
      const int32_t height = ctx.settings.Pic_Height * ui::kTwipsPerPixel;
      ctx.Picture1(i).set_geometry({0, i * height, 10 * height, height});
    });
  }
  scope.step([&] { ctx.ports.Set_Pic_Height(); });
  ui::report_failures(ctx.dialogs, scope);
}

void Unload_Stave_Views(const NotationContext& ctx) {
  for (int i = 1; i < ctx.draw.Stave_Pictures; ++i) {
    unload_if_loaded(ctx.Picture1, i);
    unload_if_loaded(ctx.Line1, i);
    unload_if_loaded(ctx.overlays.Shape1, i);
    unload_if_loaded(ctx.overlays.Line2, i);
    unload_if_loaded(ctx.overlays.Line3, i);
  }
}

}  // namespace vellora
