#include "notation/text_signs.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/leading_number.h"
#include "base/number_text.h"
#include "notation/drawing_frame.h"
#include "notation/event_texts.h"
#include "score/score_event.h"

namespace vellora {
namespace {

// The inverted turn's stroke, over the symbol just written, for an expression in the plain-font
// variant; `y` is on the surface.
void draw_slash(const TextEventContext& ctx, const ScoreEvent& expression, ui::Graphics& g, double x,
                double y) {
  if ((expression.Flags & EventFlags::PlainFont) == 0) return;
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = text_size(ctx, 8);
  g.CurrentX = x + 1;
  g.CurrentY = y - 90;
  g.Print("/");
  g.Font.bold = false;
  g.Font.name = kMusicFace;
}

// The first of the places start, start + step, start + 2 * step ... (step may be negative) that
// lies within `reach` of the row; segments further out could never be seen.
double first_in_reach(double start, double step, double reach) {
  const double far = step > 0 ? -reach : 2 * reach;
  const double behind = step > 0 ? far - start : start - far;
  if (behind <= 0) return start;
  return start + std::ceil(behind / std::abs(step)) * step;
}

// An arpeggio reaching the next stave: a chain of segments from this stave down to the bottom of
// its row (last but one stave) or up to the middle of the row above (last stave), which meets the
// other stave's chain.
void draw_arpeggio_chain(const TextEventContext& ctx, const TextRow& row, FailureScope& scope, double x,
                         double y) {
  const bool downwards = ctx.reg.Draw_Stave == ctx.score.Staves_Per_System - 2;
  const double step = downwards ? 220 : -220;
  for (double v = first_in_reach(downwards ? y - 500 : y - 600, step, row.reach);
       downwards ? v < 1400 : v > -700; v += step)
    scope.step([&] {
      row.g.CurrentX = x - 10;
      row.g.CurrentY = row.top + v;
      row.g.Print("&");
    });
}

void draw_symbol(const TextEventContext& ctx, const ScoreEvent& expression, const TextRow& row,
                 FailureScope& scope, const std::string& text, double x, double y, double size) {
  ui::Graphics& g = row.g;
  if (text.size() <= 2) {
    scope.step([&] {
      g.CurrentX = x - 10;
      g.CurrentY = row.top + y - 600;
      g.Print(text.substr(1));
    });
    scope.step([&] { draw_slash(ctx, expression, g, x, row.top + y); });
    return;
  }
  // A turn's accidentals are small: the one before the turn above it, those after it below.
  for (std::size_t i = 1; i < text.size(); ++i) {
    scope.step([&] {
      const char c = text[i];
      if (is_accidental(c)) {
        g.Font.size = size / 2;
        g.CurrentX = x;
        g.CurrentY = row.top + y + (i == 1 ? -400 : -150);
      } else {
        g.Font.size = size;
        g.CurrentX = x - 10;
        g.CurrentY = row.top + y - 600;
      }
      g.Print(std::string(1, c));
    });
    scope.step([&] { draw_slash(ctx, expression, g, x, row.top + y); });
  }
}

// The number of bars over the sign of a rest of several bars.
void draw_multi_measure_rest(const TextRow& row, FailureScope& scope, const std::string& text, double x) {
  ui::Graphics& g = row.g;
  const double top = row.top;
  scope.step([&] {
    g.CurrentX = x;
    g.CurrentY = top + 250;
    g.Print(ui::Graphics::number_text(leading_number(std::string_view(text).substr(1))));
  });
  g.DrawWidth = row.rest_bar_pen;
  g.Line(x - 20, top + 700, x + 30, top + 700);
  g.DrawWidth = row.rest_end_pen;
  g.Line(x - 22, top + 800, x - 22, top + 600);
  g.Line(x + 32, top + 800, x + 32, top + 600);
  g.DrawWidth = row.rest_after_pen;
}

// The stave's top and bottom lines.
constexpr double kTopLine = 500;
constexpr double kBottomLine = 900;

// The top of an expression's `text` at x, entered at `y`, in the face set: 100 above the place
// entered, unless the row keeps the words clear. Written larger than their own size `own_size`
// above the stave, they end above what stands under them; below the stave, above the lyric line,
// but not higher than the stave.
double expression_words_top(const TextRow& row, const std::string& text, double x, double y,
                            double own_size) {
  ui::Graphics& g = row.g;
  double top = y - 100;
  const double height = g.TextHeight();
  if (row.marks_under && g.Font.size > own_size && top < kTopLine) {
    const double under = row.marks_under(x, x + g.TextWidth(text));
    if (top + height > under) top = under - height;
  }
  if (row.lyric_line > 0 && top >= kBottomLine && top + height > row.lyric_line)
    top = std::max(kBottomLine, row.lyric_line - height);
  return top;
}

}  // namespace

void draw_expression_text(const TextEventContext& ctx, const ScoreEvent& expression, const TextRow& row,
                          FailureScope& scope, double x, double kept_size) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = row.g;
  const double y = expression.StaffY;
  const std::string* found = event_text(ctx, expression);
  if (found == nullptr) return;
  const std::string& text = *found;
  const bool symbol = set_expression_face(ctx, g, text, row.least_text_size);
  const int staves = ctx.score.Staves_Per_System;
  if (text == "|&&" && reg.Draw_Stave >= staves - 2) {
    draw_arpeggio_chain(ctx, row, scope, x, y);
    return;
  }
  g.CurrentX = x;
  g.CurrentY = row.top + y - 100;
  if (symbol) {
    draw_symbol(ctx, expression, row, scope, text, x, y, kept_size);
    return;
  }
  if (!text.empty() && text[0] == '@') {
    draw_multi_measure_rest(row, scope, text, x);
    return;
  }
  scope.step([&] {
    g.CurrentY = row.top + expression_words_top(row, text, x, y, text_size(ctx, 11));
    g.Print(text);
  });
  scope.step([&] { draw_slash(ctx, expression, g, x, row.top + y); });
}

void draw_fingers(const TextEventContext& ctx, ui::Graphics& g, FailureScope& scope, double x, double y,
                  double mask) {
  const bool keyboard = ctx.settings.Style_Name.empty() || ctx.settings.Style_Name == "Keyboard.sty";
  const double step_back = y < 700 ? 80 : 280;
  for (const FingerBit& finger : kFingerBits) {
    if (mask <= 0) break;
    if ((static_cast<long long>(std::fmod(mask, 64.0)) & finger.bit) == 0) continue;
    scope.step([&] {
      g.Print(finger.digit != nullptr ? finger.digit : keyboard ? "5" : "0");
      mask -= finger.bit;
      g.CurrentX = x;
      g.CurrentY -= step_back;
    });
  }
}

void set_plain_mark_face(ui::Graphics& g, double size, bool bold) {
  g.Font.name = kPlainFace;
  g.Font.size = size;
  g.Font.bold = bold;
  g.Font.italic = false;
}

void draw_plain_mark(const TextRow& row, double size, bool bold, double x, double y,
                     const std::string& text) {
  ui::Graphics& g = row.g;
  set_plain_mark_face(g, size, bold);
  g.CurrentX = x;
  g.CurrentY = row.top + y;
  g.Print(text);
}

std::string page_mark_text(int32_t kind, double value) {
  const bool page = (kind & KindMask) == EventKind::PageMark;
  // The number carries a blank in place of its sign when it is not negative.
  return (page ? "[Page " : "[System ") + std::string(value < 0 ? "" : " ") + number_text(value) + " ]";
}

}  // namespace vellora
