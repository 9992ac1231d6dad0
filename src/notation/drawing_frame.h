#pragma once
// The faces of the stave pictures, the text of a stored character, and the frame around the drawing of one
// event: the picture's colour and font size are kept, and put back with the music face, bold and italic off
// however the drawing ends, so that one failing event never leaves the next drawn in its colour or face.

#include <cstdint>
#include <string>

#include "base/failure.h"
#include "ui/graphics.h"

namespace vellora {

inline constexpr const char* kMusicFace = "Vellora";
inline constexpr const char* kPlainFace = "Arial";

// The text that prints a music-font character stored as a code; a code that is no single-byte
// character is failure 5 and prints nothing.
inline std::string glyph_text(int32_t code) {
  if (code < 0 || code > 255) fail(kFailureInvalidCall, "no character of the music font");
  return std::string(1, static_cast<char>(code));
}

class DrawingFrame {
 public:
  explicit DrawingFrame(ui::Graphics& g) : g_(g), colour_(g.ForeColor), size_(g.Font.size) {}
  ~DrawingFrame() {
    g_.ForeColor = colour_;
    g_.Font.size = size_;
    g_.Font.name = kMusicFace;
    g_.Font.bold = false;
    g_.Font.italic = false;
  }
  DrawingFrame(const DrawingFrame&) = delete;
  DrawingFrame& operator=(const DrawingFrame&) = delete;

  ui::Colour kept_colour() const { return colour_; }
  double kept_size() const { return size_; }

 private:
  ui::Graphics& g_;
  ui::Colour colour_;
  double size_;
};

}  // namespace vellora
