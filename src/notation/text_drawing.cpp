#include "notation/text_drawing.h"

#include <array>
#include <cmath>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/event_texts.h"
#include "notation/notation_context.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// A number as a text carries a blank in place of its sign when it is not negative.
std::string signed_number(double value) { return (value < 0 ? "" : " ") + number_text(value); }

// The inverted turn's stroke, over the symbol just written.
void draw_slash(const NotationContext& ctx, ui::Graphics& g, double x, double y) {
  if ((ctx.reg.Draw_Flags & EventFlags::PlainFont) == 0) return;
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
// lies within `reach` of the picture; segments further out could never be seen.
double first_in_reach(double start, double step, double reach) {
  const double far = step > 0 ? -reach : 1400 + reach;
  const double behind = step > 0 ? far - start : start - far;
  if (behind <= 0) return start;
  return start + std::ceil(behind / std::abs(step)) * step;
}

// An arpeggio reaching the next stave: a chain of segments from this stave to the edge of its
// picture that meets the other stave's chain.
void draw_arpeggio_chain(const NotationContext& ctx, ui::Graphics& g, FailureScope& scope, double x,
                         double y) {
  const bool downwards = ctx.reg.Draw_Stave == ctx.score.Staves_Per_System - 2;
  const double step = downwards ? 220 : -220;
  for (double v = first_in_reach(downwards ? y - 500 : y - 600, step, 1400); downwards ? v < 1400 : v > -700;
       v += step)
    scope.step([&] {
      g.CurrentX = x - 10;
      g.CurrentY = v;
      g.Print("&");
    });
}

void draw_symbol(const NotationContext& ctx, ui::Graphics& g, FailureScope& scope, const std::string& text,
                 double x, double y, double size) {
  if (text.size() <= 2) {
    scope.step([&] {
      g.CurrentX = x - 10;
      g.CurrentY = y - 600;
      g.Print(text.substr(1));
    });
    scope.step([&] { draw_slash(ctx, g, x, y); });
    return;
  }
  // A turn's accidentals are small: the one before the turn above it, those after it below.
  for (std::size_t i = 1; i < text.size(); ++i) {
    scope.step([&] {
      const char c = text[i];
      if (is_accidental(c)) {
        g.Font.size = size / 2;
        g.CurrentX = x;
        g.CurrentY = i == 1 ? y - 400 : y - 150;
      } else {
        g.Font.size = size;
        g.CurrentX = x - 10;
        g.CurrentY = y - 600;
      }
      g.Print(std::string(1, c));
    });
    scope.step([&] { draw_slash(ctx, g, x, y); });
  }
}

void draw_multi_measure_rest(ui::Graphics& g, FailureScope& scope, const std::string& text, double x) {
  scope.step([&] {
    g.CurrentX = x;
    g.CurrentY = 250;
    g.Print(ui::Graphics::number_text(leading_number(std::string_view(text).substr(1))));
  });
  g.DrawWidth = 5;
  g.Line(x - 20, 700, x + 30, 700);
  g.DrawWidth = 2;
  g.Line(x - 22, 800, x - 22, 600);
  g.Line(x + 32, 800, x + 32, 600);
  g.DrawWidth = 1;
}

// A mark above the stave in the plain face at size Int(Pic_Height / divisor): the cursor's in the
// highlight colour, none in a part's.
void draw_plain_mark(const NotationContext& ctx, FailureScope& scope, int divisor, bool bold, double y,
                     const std::string& text) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  const DrawingFrame frame(g);
  scope.step([&] { colour_event(ctx, g, reg.Draw_Kind, reg.Draw_Flags, false); });
  g.Font.name = kPlainFace;
  g.Font.size = text_size(ctx, divisor);
  g.Font.bold = bold;
  g.Font.italic = false;
  g.CurrentX = ctx.draw.Event_X;
  g.CurrentY = y;
  g.Print(text);
}

}  // namespace

void Notation_Draw_Expression(const NotationContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const double y = reg.Draw_Staff_Y;
  scope.step([&] { colour_event(ctx, g, reg.Draw_Kind, reg.Draw_Flags, true); });
  const std::string* found = event_text(ctx);
  if (found == nullptr) return;
  const std::string& text = *found;
  const bool symbol = set_expression_face(ctx, g, text);
  const int staves = ctx.score.Staves_Per_System;
  if (text == "|&&" && reg.Draw_Stave >= staves - 2) {
    draw_arpeggio_chain(ctx, g, scope, x, y);
    return;
  }
  g.CurrentX = x;
  g.CurrentY = y - 100;
  if (symbol) {
    draw_symbol(ctx, g, scope, text, x, y, frame.kept_size());
    return;
  }
  if (!text.empty() && text[0] == '@') {
    draw_multi_measure_rest(g, scope, text, x);
    return;
  }
  scope.step([&] { g.Print(text); });
  scope.step([&] { draw_slash(ctx, g, x, y); });
}

void Notation_Draw_Fingering(const NotationContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Picture1(reg.Draw_Line).graphics();
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const double y = reg.Draw_Staff_Y;
  scope.step([&] { colour_event(ctx, g, reg.Draw_Kind, reg.Draw_Flags, true); });
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = text_size(ctx, 12);
  g.CurrentX = x;
  g.CurrentY = y - 100;
  const std::string* text = event_text(ctx);
  if (text == nullptr) return;
  long long mask = 0;
  if (!scope.step([&] { mask = to_i32(leading_number(*text)); })) return;
  const bool keyboard = ctx.settings.Style_Name.empty() || ctx.settings.Style_Name == "Keyboard.sty";
  // Above the middle line the digits stack downwards, on or below it upwards, each from where the
  // line before ended.
  const double step_back = y < 700 ? 80 : 280;
  for (const FingerBit& finger : kFingerBits) {
    if (mask <= 0) break;
    if ((mask & finger.bit) == 0) continue;
    scope.step([&] {
      g.Print(finger.digit != nullptr ? finger.digit : keyboard ? "5" : "0");
      mask -= finger.bit;
      g.CurrentX = x;
      g.CurrentY -= step_back;
    });
  }
}

void Notation_Draw_Rehearsal_Mark(const NotationContext& ctx, FailureScope& scope) {
  const std::string* text = event_text(ctx);
  if (text != nullptr) draw_plain_mark(ctx, scope, 12, true, 150, "[" + *text + "]");
}

void Notation_Draw_Print_Mark(const NotationContext& ctx, FailureScope& scope) {
  const bool page = (ctx.reg.Draw_Kind & KindMask) == EventKind::PageMark;
  draw_plain_mark(ctx, scope, 15, false, page ? -30 : 70,
                  (page ? "[Page " : "[System ") + signed_number(ctx.reg.Draw_Value) + " ]");
}

}  // namespace vellora
