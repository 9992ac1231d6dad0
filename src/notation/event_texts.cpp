#include "notation/event_texts.h"

#include "base/rounding.h"
#include "score/music_font_glyphs.h"

namespace vellora {

const std::string* event_text(const ModelContext& ctx) {
  const int32_t index = ctx.reg.Draw_Glyph;
  if (index < 0 || index >= kTextStringCount) return nullptr;
  return &ctx.score.Text_Strings(index);
}

double text_size(const ModelContext& ctx, int divisor) {
  return int_floor(ctx.settings.Pic_Height / static_cast<double>(divisor));
}

bool is_accidental(char c) {
  return c == MusicFontGlyph::Sharp || c == MusicFontGlyph::Flat || c == MusicFontGlyph::Natural;
}

}  // namespace vellora
