#include "notation/articulation_drawing.h"

#include <array>

#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/notation_context.h"

namespace vellora {
namespace {

// A mark in the plain face: its text and where it stands beside the head, by stem direction.
struct PlainMark {
  int32_t flag;
  const char* text;
  double dx;
  double dy_stem_up;
  double dy_stem_down;
};

// In printing order. The mezzo-staccato is a dot and a dash: with the stem up the dot stands
// above the dash; with the stem down the face's dash already stands above its dot.
constexpr std::array<PlainMark, 7> kPlainMarks = {{
    {EventFlags::Staccatissimo, "^", -4, 100, -300},
    {EventFlags::MezzoStaccato, ".", -4, -80, -350},
    {EventFlags::MezzoStaccato, "-", -4, 10, -350},
    {EventFlags::Martellato, "v", -4, 50, -350},
    {EventFlags::Tenuto, "-", -4, 0, -300},
    {EventFlags::Accent, ">", -4, 50, -300},
    {EventFlags::Swell, "<>", -12, 50, -300},
}};

}  // namespace

void draw_articulation_marks(const NotationContext& ctx, int32_t flags, double x, int32_t staff_y,
                             bool stem_down, ui::Colour colour) {
  ui::Graphics& g = ctx.pictures.graphics(ctx.reg.Draw_Line);
  const DrawingFrame frame(g);
  g.ForeColor = colour;
  if ((flags & EventFlags::Staccato) != 0) {
    g.CurrentX = x;
    g.CurrentY = staff_y + (stem_down ? -770.0 : -570.0);
    g.Print(".");
  }
  // Only a note that may carry a mark besides the staccato switches to the plain face.
  if (flags <= EventFlags::Grace) return;
  g.Font.name = kPlainFace;
  g.Font.size = int_floor(ctx.settings.Pic_Height / 7.0);
  for (const PlainMark& mark : kPlainMarks) {
    if ((flags & mark.flag) == 0) continue;
    g.CurrentX = x + mark.dx;
    g.CurrentY = staff_y + (stem_down ? mark.dy_stem_down : mark.dy_stem_up);
    g.Print(mark.text);
  }
}

}  // namespace vellora
