/*
 * Gives text drawing its shared lookups: an event's string, a face size scaled from Pic_Height,
 * the accidental test and the face of an expression.
 */
#include "notation/event_texts.h"

#include <algorithm>

#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "score/music_font_glyphs.h"

namespace vellora {

const std::string* event_text(const TextEventContext& ctx, const ScoreEvent& event) {
  const int32_t index = event.GlyphChar;
  if (index < 0 || index >= kTextStringCount) return nullptr;
  return &ctx.score.Text_Strings(index);
}

double text_size(const TextEventContext& ctx, int divisor) {
  // Rounded down to whole points: height 1000 over divisor 11 gives 90, not 90.9.
  return int_floor(ctx.settings.Pic_Height / static_cast<double>(divisor));
}

bool is_accidental(char c) {
  return c == MusicFontGlyph::Sharp || c == MusicFontGlyph::Flat || c == MusicFontGlyph::Natural;
}

bool set_expression_face(const TextEventContext& ctx, ui::Graphics& g, const std::string& text,
                         double least_size) {
  // Empty text counts as plain. A sign leaves g.Font untouched, so its face is up to the caller.
  const bool symbol = !text.empty() && text[0] == '|';
  if (!symbol) {
    g.Font.name = kPlainFace;
    g.Font.italic = true;
    g.Font.bold = true;
    g.Font.size = std::max(text_size(ctx, 11), least_size);
  }
  return symbol;
}

}  // namespace vellora
