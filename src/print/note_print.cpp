#include "print/note_print.h"

#include <cmath>
#include <string>

#include "base/failure_scope.h"
#include "notation/drawing_frame.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// A head set to the left of a down-stem pushes the accidental further left; one set to the right
// of an up-stem pushes the dots further right.
bool head_left_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadLeftOfDownStem || glyph == MusicFontGlyph::BeamedHeadLeftOfDownStem;
}
bool head_right_of_stem(int32_t glyph) {
  return glyph == MusicFontGlyph::HeadRightOfUpStem || glyph == MusicFontGlyph::BeamedHeadRightOfUpStem;
}

struct PrintedAccidental {
  int16_t code;
  char glyph;
  double left;
  double shifted_left;
  double rise;
};

// The printed page has a double flat character of its own.
constexpr PrintedAccidental kAccidentals[] = {
    {AccidentalCode::Sharp, MusicFontGlyph::Sharp, 17, 30, 550},
    {AccidentalCode::DoubleSharp, MusicFontGlyph::DoubleSharp, 15, 30, 650},
    {AccidentalCode::Flat, MusicFontGlyph::Flat, 15, 30, 640},
    {AccidentalCode::DoubleFlat, MusicFontGlyph::DoubleFlatPrinted, 21, 36, 640},
    {AccidentalCode::Natural, MusicFontGlyph::Natural, 17, 30, 560},
};

void print_at(ui::Graphics& g, double x, double y, char glyph) {
  g.CurrentX = x;
  g.CurrentY = y;
  g.Print(std::string(1, glyph));
}

void print_glyph(const PrintContext& ctx, double top, double x) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Printer;
  const std::string glyph = glyph_text(reg.Draw_Glyph);
  g.CurrentX = x - 4;
  if ((reg.Draw_Flags & EventFlags::Grace) == 0) {
    g.CurrentY = top + reg.Draw_Glyph_Y;
    g.Print(glyph);
    return;
  }
  // A grace note is two thirds of the size and stands lower; a slashed one has its stroke in the
  // plain face across the stem. The size and face come back however the marks end.
  const double size = g.Font.size;
  struct Restore {
    ui::Graphics& g;
    double size;
    ~Restore() {
      g.Font.name = kMusicFace;
      g.Font.size = size;
    }
  } restore{g, size};
  g.Font.size = size / 1.5;
  g.CurrentY = top + reg.Draw_Glyph_Y + 210.0;
  g.PrintOn(glyph);
  if (reg.Draw_Partner != 1) return;
  g.Font.name = kPlainFace;
  g.Font.size = size / 3;
  g.CurrentX -= 10;
  g.CurrentY = top + reg.Draw_Glyph_Y + 400.0;
  g.Print("/");
}

void print_accidental(const PrintContext& ctx, double top, double x) {
  const Registers& reg = ctx.reg;
  for (const PrintedAccidental& sign : kAccidentals) {
    if (sign.code != reg.Draw_Accidental) continue;
    const double left = head_left_of_stem(reg.Draw_Glyph) ? sign.shifted_left : sign.left;
    print_at(ctx.Printer, x - left, top + reg.Draw_Staff_Y - sign.rise, sign.glyph);
    return;
  }
}

void print_dots(const PrintContext& ctx, double top, double x) {
  const Registers& reg = ctx.reg;
  const float half = reg.Draw_Duration / 2;
  const float dots = half - std::floor(half);  // 0.5, 0.75, 0.875 for one, two, three dots
  const bool shifted = head_right_of_stem(reg.Draw_Glyph);
  const struct {
    bool printed;
    double dx;
    double shifted_dx;
  } kDots[] = {{dots >= 0.5f, 12, 20}, {dots >= 0.75f, 17, 27}, {dots == 0.875f, 22, 34}};
  for (const auto& dot : kDots)
    if (dot.printed)
      print_at(ctx.Printer, x + (shifted ? dot.shifted_dx : dot.dx), top + reg.Draw_Staff_Y - 670.0,
               MusicFontGlyph::Dot);
}

// Ledger lines from the outer stave line out to the head, each run starting on the stave line. A
// head placed further than a row beyond its own (only in a damaged score) gets no lines out there,
// so such a value never keeps the sheet drawing.
void print_ledger_lines(const PrintContext& ctx, double top, double x) {
  const Registers& reg = ctx.reg;
  const double y = reg.Draw_Staff_Y;
  const double middle = reg.Pic_Scale_Height / 2.0;
  const double reach = ctx.print.Print_Row_Height;
  if (y > middle + 200)
    for (double v = middle + 200; v <= y && v <= 2 * reach; v += 100)
      ctx.Printer.Line(x - 10, top + v, x + 15, top + v);
  if (y < middle - 200)
    for (double v = middle - 200; v >= y && v >= -reach; v -= 100)
      ctx.Printer.Line(x - 10, top + v, x + 15, top + v);
}

}  // namespace

void Notation_Place_Note_Print(const PrintContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  const double x = ctx.draw.Event_X;
  const double top = print_row_top(ctx);
  ctx.Printer.CurrentX = x;
  scope.step([&] { print_glyph(ctx, top, x); });
  // A clef change is its character alone.
  if (reg.Draw_Kind == EventKind::ClefChange) return;
  scope.step([&] { print_accidental(ctx, top, x); });
  scope.step([&] { print_dots(ctx, top, x); });
  scope.step([&] {
    // A beamed note's staccato comes with its beam.
    if ((reg.Draw_Flags & EventFlags::Staccato) == 0 || (reg.Draw_Flags & EventFlags::Beamed) != 0) return;
    print_at(ctx.Printer, x, top + reg.Draw_Staff_Y - (reg.Draw_Glyph >= 'a' ? 770.0 : 570.0),
             MusicFontGlyph::Dot);
  });
  if ((reg.Draw_Kind & 0xDF) == EventKind::Tuplet || reg.Note_Name == "Rest") return;
  scope.step([&] { print_ledger_lines(ctx, top, x); });
}

}  // namespace vellora
