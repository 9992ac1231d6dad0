#include "notation/tuplet_number.h"

#include "score/music_font_glyphs.h"

namespace vellora {

namespace {
// Lower-case letters lie this far above their capitals.
constexpr int32_t kCaseOffset = 32;
}  // namespace

bool tuplet_mark_above(int32_t glyph) { return glyph > 96; }

int32_t tuplet_digit_glyph(int32_t glyph) { return tuplet_mark_above(glyph) ? glyph - kCaseOffset : glyph; }

std::optional<int> tuplet_size(int32_t glyph) {
  const int32_t digit = tuplet_digit_glyph(glyph);
  for (int n = 2; n <= 9; ++n)
    if (MusicFontGlyph::SmallDigits[static_cast<size_t>(n)] == digit) return n;
  return std::nullopt;
}

std::optional<int> tuplet_span_ticks(float span_code) {
  if (span_code == 8) return 32;
  if (span_code == 10) return 64;
  if (span_code == 12) return 128;
  return std::nullopt;
}

}  // namespace vellora
