#include "notation/measure_number_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/failure.h"
#include "base/leading_number.h"
#include "base/rounding.h"
#include "notation/notation_context.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// Just left of the middle bar line, above the top stave line.
constexpr double kNumberX = 660;
constexpr double kNumberY = -300;

// The number in small digits, most significant first; at least one digit.
std::string small_digits(double number) {
  std::string text;
  do {
    const double last = round_half_even((number / 10 - int_floor(number / 10)) * 10);
    text.insert(text.begin(), MusicFontGlyph::SmallDigits[static_cast<size_t>(last) % 10]);
    number = int_floor(number / 10);
  } while (number > 0);
  return text;
}

}  // namespace

std::optional<std::string> measure_number_text(const ScoreTables& score, const std::string& first_bar_number,
                                               int page, int bar) {
  const double first = leading_number(first_bar_number);
  const long long absolute = score.absolute_bar(page, bar);
  const long long offset_bar = std::min<long long>(absolute, score.Bar_Number_Offset.upper());
  const double number = static_cast<double>(absolute) + (first - 1) + score.Bar_Number_Offset(offset_bar);
  // Numbers are whole and within 32 bits, as the box's value is read.
  if (!std::isfinite(number) || std::abs(number) > 2147483647.0) fail(kFailureOverflow, "measure number");
  if (number < 0) return std::nullopt;
  return small_digits(number);
}

void Notation_Draw_Bar_Number(const NotationContext& ctx) {
  const Registers& reg = ctx.reg;
  if (!ctx.pictures.loaded(reg.Draw_Line)) return;
  ui::Graphics& g = ctx.pictures.graphics(reg.Draw_Line);
  g.CurrentX = kNumberX;
  g.CurrentY = kNumberY;
  const std::optional<std::string> text =
      measure_number_text(ctx.score, ctx.doc.First_Bar_Number, reg.Current_Page, reg.Draw_Bar);
  if (text) g.Print(*text);
}

}  // namespace vellora
