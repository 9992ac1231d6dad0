#include "notation/note_drawing.h"

#include <cmath>
#include <string>

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/articulation_drawing.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/notation_context.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// The heads set to the left of a down-stem push the accidental further left; those set to the
// right of an up-stem push the dots further right.
bool head_left_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadLeftOfDownStem || glyph == MusicFontGlyph::BeamedHeadLeftOfDownStem;
}
bool head_right_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadRightOfUpStem || glyph == MusicFontGlyph::BeamedHeadRightOfUpStem;
}

struct AccidentalSign {
  int16_t code;
  std::string text;
  double dx;
  double dy;
};

const AccidentalSign* accidental_sign(int16_t code) {
  static const AccidentalSign kSigns[] = {
      {AccidentalCode::Sharp, std::string(1, MusicFontGlyph::Sharp), -15, -550},
      {AccidentalCode::DoubleSharp, std::string(1, MusicFontGlyph::DoubleSharp), -15, -650},
      {AccidentalCode::Flat, std::string(1, MusicFontGlyph::Flat), -15, -640},
      {AccidentalCode::DoubleFlat, std::string(MusicFontGlyph::DoubleFlatOnScreen), -24, -640},
      {AccidentalCode::Natural, std::string(1, MusicFontGlyph::Natural), -15, -560},
  };
  for (const AccidentalSign& sign : kSigns)
    if (sign.code == code) return &sign;
  return nullptr;
}

void draw_glyph(const NotationContext& ctx, ui::Graphics& g, double x) {
  const Registers& reg = ctx.reg;
  const std::string glyph = glyph_text(reg.Draw_Glyph);
  if ((reg.Draw_Flags & EventFlags::Grace) == 0) {
    g.CurrentX = x - 4;
    g.CurrentY = reg.Draw_Glyph_Y;
    g.Print(glyph);
    return;
  }
  // A grace note is two thirds of the size and stands lower; a slashed one has its stroke in the
  // plain face across the stem.
  const double size = g.Font.size;
  g.Font.size = size / 1.5;
  g.CurrentX = x - 4;
  g.CurrentY = reg.Draw_Glyph_Y + 210.0;
  g.PrintOn(glyph);
  if (reg.Draw_Partner == 1) {
    g.Font.name = kPlainFace;
    g.Font.size = size / 3;
    g.CurrentX -= 8;
    g.CurrentY = reg.Draw_Glyph_Y + 400.0;
    g.Print("/");
    g.Font.name = kMusicFace;
  }
  g.Font.size = size;
}

void draw_accidental(const Registers& reg, ui::Graphics& g, double x) {
  const AccidentalSign* sign = accidental_sign(reg.Draw_Accidental);
  if (sign == nullptr) return;
  g.CurrentX = x + sign->dx - (head_left_of_stem(reg.Draw_Glyph) ? 15 : 0);
  g.CurrentY = reg.Draw_Staff_Y + sign->dy;
  g.Print(sign->text);
}

void draw_dots(const Registers& reg, ui::Graphics& g, double x) {
  const float half = reg.Draw_Duration / 2;
  const float dots = half - std::floor(half);  // 0.5, 0.75, 0.875 for one, two, three dots
  const double shift = head_right_of_stem(reg.Draw_Glyph) ? 10 : 0;
  const struct {
    bool drawn;
    double dx;
  } kDots[] = {{dots >= 0.5f, 10}, {dots >= 0.75f, 15}, {dots == 0.875f, 20}};
  for (const auto& dot : kDots) {
    if (!dot.drawn) continue;
    g.CurrentX = x + dot.dx + shift;
    g.CurrentY = reg.Draw_Staff_Y - 670.0;
    g.Print(std::string(1, MusicFontGlyph::Dot));
  }
}

void draw_alternative_mark(const NotationContext& ctx, ui::Graphics& g, double x, double kept_size) {
  const Registers& reg = ctx.reg;
  if ((reg.Draw_Flags & EventFlags::AltMark) == 0) return;
  g.Font.name = kPlainFace;
  g.Font.size = int_floor(ctx.settings.Pic_Height / 7.0);
  g.CurrentX = x - (reg.Draw_Accidental > 0 ? 25 : 12);
  g.CurrentY = reg.Draw_Glyph_Y + 550.0;
  g.Print("*");
  g.Font.size = kept_size;
  g.Font.name = kMusicFace;
}

// Ledger lines from the outer stave line out to the head; lines beyond the picture's edges would
// never be seen, so a head placed far outside draws none there.
void draw_ledger_lines(const Registers& reg, ui::Graphics& g, double x) {
  const double y = reg.Draw_Staff_Y;
  const double bottom = reg.Pic_Scale_Height / 2.0 + 200;
  const double top = reg.Pic_Scale_Height / 2.0 - 200;
  if (y > bottom)
    for (double v = bottom; v <= y && v <= reg.Pic_Scale_Height; v += 100) g.Line(x - 8, v, x + 10, v);
  if (y < top)
    for (double v = top; v >= y && v >= 0; v -= 100) g.Line(x - 8, v, x + 10, v);
}

}  // namespace

void Notation_Draw_Note(const NotationContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const int32_t kind = reg.Draw_Kind;
  g.CurrentX = x;
  scope.step([&] {
    // An overflow note is red unless it is the cursor event or has a part colour.
    if (kind == EventKind::Overflow) g.ForeColor = ui::palette_colour(12);
    colour_event(ctx, g, kind, reg.Draw_Flags, true);
  });
  scope.step([&] { draw_glyph(ctx, g, x); });
  // A clef change is its character alone.
  if (kind == EventKind::ClefChange) return;
  scope.step([&] { draw_accidental(reg, g, x); });
  scope.step([&] { draw_dots(reg, g, x); });
  scope.step([&] {
    // A beamed note's marks come with its beam.
    if ((reg.Draw_Flags & EventFlags::Beamed) == 0)
      draw_articulation_marks(ctx, reg.Draw_Flags, x, reg.Draw_Staff_Y, reg.Draw_Glyph >= 'a', g.ForeColor);
  });
  scope.step([&] { draw_alternative_mark(ctx, g, x, frame.kept_size()); });
  g.ForeColor = frame.kept_colour();
  if ((kind & 0xDF) == EventKind::Tuplet || reg.Note_Name == "Rest") return;
  scope.step([&] { draw_ledger_lines(reg, g, x); });
}

}  // namespace vellora
