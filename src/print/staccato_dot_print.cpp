#include "print/staccato_dot_print.h"

#include <string>

#include "score/music_font_glyphs.h"
#include "ui/graphics.h"

namespace vellora {
namespace {

// The dot's text cell stands this far above the head's height.
constexpr double kDotBelowHead = 570;
constexpr double kDotAboveHead = 770;

}  // namespace

void print_staccato_dot(ui::Graphics& g, double x, double row_top, double staff_y, bool stems_down) {
  g.CurrentX = x;
  g.CurrentY = row_top + staff_y - (stems_down ? kDotAboveHead : kDotBelowHead);
  g.Print(std::string(1, MusicFontGlyph::Dot));
}

}  // namespace vellora
