#pragma once
// The faces of the notation palette's buttons: each drawn with the characters of the music font
// (notes, rests, accidentals, dots, the small digits), with lines where the notation itself draws
// lines (bar lines, beams, hairpins, ties and voltas).

#include <cstdint>
#include <string_view>

#include "ui/recording_canvas.h"

namespace vellora {

// The face of every palette button is this many twips square.
inline constexpr int32_t kPaletteFaceSize = 360;

// The face of the palette button with this key; empty for a key the palette does not have.
ui::RecordingCanvas palette_face(std::string_view key);

}  // namespace vellora
