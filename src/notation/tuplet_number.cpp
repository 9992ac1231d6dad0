/*
 * Turns a tuplet mark's character and span code into a digit, a middle position and a bracket.
 * place_tuplet_marks walks a bar's marks, has them placed through place_tuplet_bracket and hands
 * the results to the caller's drawing; centre_tuplet_number works apart from that walk, on the
 * mark already in reg.drawn. Heights grow downwards, so a smaller y is higher up.
 */
#include "notation/tuplet_number.h"

#include <algorithm>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/measured_event_x.h"
#include "notation/notation_context.h"
#include "score/music_font_glyphs.h"
#include "score/registers.h"

namespace vellora {

namespace {
// Lower-case letters lie this far above their capitals.
constexpr int32_t kCaseOffset = 32;

constexpr double kLineAboveNumber = 40;
constexpr double kHook = 50;
constexpr double kOverhang = 10;  // the bracket reaches this far beyond the first and last notes
constexpr int kUnknownDigitSize = 3;
}  // namespace

bool tuplet_mark_above(int32_t glyph) { return glyph > 96; }

int32_t tuplet_digit_glyph(int32_t glyph) { return tuplet_mark_above(glyph) ? glyph - kCaseOffset : glyph; }

// The index in the font's digit table is the size: 102 folds to 70, the letter F, which stands at
// 2.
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

bool bar_has_lyric_words(const ScoreTables& score, const Registers& reg) {
  return !score.Lyric_Text(reg.Draw_Stave, score.absolute_bar(reg.Current_Page, reg.Draw_Bar)).empty();
}

int32_t tuplet_mark_staff_y(const ScoreEvent& mark, bool words) {
  if (!words || tuplet_mark_above(mark.GlyphChar)) return mark.StaffY;
  return std::min(mark.StaffY, kLowestTupletOverWords);
}

// The middle lies half of the span less one member after the start: three in 64 ticks give (64 -
// 21.33) / 2, rounded to 21. An unknown span moves nothing. drawn.GlyphChar is replaced even when
// the answer is false, but Beat and Ticks then stay.
bool centre_tuplet_number(Registers& reg) {
  reg.drawn.GlyphChar = tuplet_digit_glyph(reg.drawn.GlyphChar);
  const std::optional<int> n = tuplet_size(reg.drawn.GlyphChar);
  if (!n) return false;
  const int span = tuplet_span_ticks(reg.drawn.Duration).value_or(0);
  int32_t tick =
      add32(reg.drawn.Ticks, static_cast<long long>(round_half_even((span - span / double(*n)) / 2)));
  // From tick 48 a shift of 21 gives 69, which is tick 5 of the next beat; exactly 64 stays in its
  // beat. The largest shift is 57, for nine in 128 ticks, so one carry is enough from a start tick
  // up to 64.
  if (tick > 64) {
    reg.drawn.Beat = add16(reg.drawn.Beat, 1);
    tick -= 64;
  }
  reg.drawn.Ticks = tick;
  return true;
}

// Three in one beat 300 wide, at x 1000 and height 400: members stand 100 apart, the last at 1200,
// so the line runs from 990 to 1210 at y 360, with a gap from 1075 to 1125. The hooks end at 410
// for a mark above its group and at 310 for one below.
std::optional<TupletBracket> tuplet_bracket(int32_t glyph, float span_code, double x0, double beat_width,
                                            double staff_y) {
  const std::optional<int> span = tuplet_span_ticks(span_code);
  if (!span) return std::nullopt;
  const double w = *span * beat_width / 64;
  const double n = tuplet_size(glyph).value_or(kUnknownDigitSize);
  // The members stand d apart; the number stands at the group's centre c, in a gap d / 2 wide.
  const double d = w / n;
  const double last = w - d;
  const double c = last / 2;
  const double half_gap = d / 4;
  const double y = staff_y - kLineAboveNumber;
  return TupletBracket{x0 - kOverhang,
                       x0 + c - half_gap,
                       x0 + c + half_gap,
                       x0 + last + kOverhang,
                       y,
                       tuplet_mark_above(glyph) ? y + kHook : y - kHook};
}

std::optional<TupletBracket> place_tuplet_bracket(const BarGeometryContext& ctx, NotationRegisters& draw,
                                                  const ScoreEvent& mark, double row_top) {
  const double x0 = draw.Event_X = measured_event_x(ctx, mark.Beat, mark.Ticks);
  const bool words = bar_has_lyric_words(ctx.score, ctx.reg);
  return tuplet_bracket(mark.GlyphChar, mark.Duration, x0, ctx.layout.Beat_Width,
                        row_top + static_cast<double>(tuplet_mark_staff_y(mark, words)));
}

void draw_tuplet_bracket(ui::Graphics& g, const TupletBracket& bracket) {
  g.Line(bracket.left, bracket.y, bracket.gap_from, bracket.y);
  g.Line(bracket.gap_to, bracket.y, bracket.right, bracket.y);
  g.Line(bracket.left, bracket.y, bracket.left, bracket.hook_end);
  g.Line(bracket.right, bracket.y, bracket.right, bracket.hook_end);
}

void place_tuplet_marks(
    const BarGeometryContext& ctx, Registers& reg, NotationRegisters& draw, FailureScope& scope,
    const TupletMarkRules& rules, double row_top,
    const std::function<void(const ScoreEvent& mark, const TupletBracket& bracket)>& put) {
  // Stays 0 when the bar is passed over or the first step fails, so the loop then draws nothing.
  int count = 0;
  scope.step([&] {
    if (rules.whole_beats_only && round_half_even(Notation_Beats_Per_Bar(ctx.layout)) < 1) return;
    count = ctx.score.count(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar);
  });
  for (int slot = 1; slot <= count; ++slot) {
    scope.step([&] {
      const ScoreEvent& mark = ctx.score.event(reg.Current_Page, reg.Draw_Stave, reg.Draw_Bar, slot);
      if ((rules.highlighted_marks ? mark.kind_code() : mark.Kind) != EventKind::Tuplet) return;
      const std::optional<TupletBracket> bracket = place_tuplet_bracket(ctx, draw, mark, row_top);
      // Set before the drawing, and also for a mark without a bracket.
      reg.drawn.GlyphChar = tuplet_digit_glyph(mark.GlyphChar);
      if (bracket) put(mark, *bracket);
    });
  }
}

}  // namespace vellora
