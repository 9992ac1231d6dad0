#include "windows/dialogs/title_picture.h"

#include <algorithm>
#include <string>

#include "score/music_font_glyphs.h"

namespace vellora {

namespace {

constexpr ui::Colour kPaper = 0xE8F4FA;    // cream
constexpr ui::Colour kLines = 0x505050;    // dark grey
constexpr ui::Colour kNotes = 0x800000;    // navy
constexpr ui::Colour kBraille = 0x000080;  // maroon

// Points for a music font whose em spans `space` pixels per staff space: the font's em is 7.4667
// staff spaces.
double music_points(double space) { return space * 7.4667 * 72 / 96; }

}  // namespace

void draw_title_picture(ui::Canvas& canvas, double width, double height) {
  canvas.box(0, 0, width, height, ui::Pen{1, kPaper}, true);

  // A stave in the lower half: five lines a staff space apart.
  const double space = height / 28;
  const double top = height * 0.58;
  const double left = width * 0.05;
  const double right = width * 0.95;
  for (int line = 0; line < 5; ++line)
    canvas.line(left, top + line * space, right, top + line * space, {1, kLines});
  canvas.line(left, top, left, top + 4 * space, {1, kLines});
  canvas.line(right, top, right, top + 4 * space, {1, kLines});

  // Staff positions count as the notation counts them: the top line at 500, 100 to a space, a
  // character printed from the top of its cell.
  const ui::FontSpec music{"Vellora", music_points(space)};
  auto y_of = [&](double position) { return top + (position - 500) / 100 * space; };
  canvas.text(left + space * 0.5, y_of(360), std::string(1, MusicFontGlyph::TrebleClef), music, kNotes);

  // A rising phrase of crotchets and quavers, then a bar line.
  struct Note {
    double at;  // share of the width
    double position;
    char glyph;
  };
  const Note phrase[] = {{0.20, 900, MusicFontGlyph::CrotchetUp},
                         {0.27, 800, MusicFontGlyph::QuaverUp},
                         {0.33, 750, MusicFontGlyph::QuaverUp},
                         {0.40, 700, MusicFontGlyph::CrotchetUp},
                         {0.47, 600, MusicFontGlyph::MinimDown}};
  for (const Note& n : phrase) {
    const bool up = n.glyph >= 'A' && n.glyph <= 'Z';
    canvas.text(width * n.at, y_of(n.position - (up ? 640 : 350)), std::string(1, n.glyph), music, kNotes);
  }
  canvas.line(width * 0.55, top, width * 0.55, top + 4 * space, {1, kLines});

  // The name in braille after the bar line: its cells as tall as the stave where the width allows.
  const std::string name = "VELLORA";
  constexpr double kCellAdvance = 0.6;  // of the braille font's em
  const double em = std::min(space * 4, width * 0.35 / (kCellAdvance * static_cast<double>(name.size())));
  canvas.text(width * 0.585, top, name, {"norva braille", em * 72 / 96}, kBraille);
}

}  // namespace vellora
