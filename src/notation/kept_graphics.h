#pragma once
// A drawing that changes a picture's colour, pen width or font gives them back when it ends,
// however it ends: the next drawing of the bar starts from the picture's own state.

#include "ui/graphics.h"

namespace vellora {

class KeptGraphics {
 public:
  explicit KeptGraphics(ui::Graphics& graphics)
      : graphics_(graphics), colour_(graphics.ForeColor), width_(graphics.DrawWidth), font_(graphics.Font) {}
  ~KeptGraphics() {
    graphics_.ForeColor = colour_;
    graphics_.DrawWidth = width_;
    graphics_.Font = font_;
  }
  KeptGraphics(const KeptGraphics&) = delete;
  KeptGraphics& operator=(const KeptGraphics&) = delete;

  // The colour the picture had when the drawing began.
  ui::Colour colour() const { return colour_; }

 private:
  ui::Graphics& graphics_;
  ui::Colour colour_;
  double width_;
  ui::FontSpec font_;
};

}  // namespace vellora
