#pragma once
// The picture of the splash and About windows: a stave of music with the program's name beside it
// in braille, drawn with the program's own two fonts.

#include "ui/canvas.h"

namespace vellora {

// Draws the picture over a surface `width` x `height` units of its own scale, one unit a pixel.
void draw_title_picture(ui::Canvas& canvas, double width, double height);

}  // namespace vellora
