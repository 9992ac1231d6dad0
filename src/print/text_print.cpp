#include "print/text_print.h"

#include <array>
#include <cmath>
#include <string>

#include "base/failure_scope.h"
#include "base/leading_number.h"
#include "base/number_text.h"
#include "base/rounding.h"
#include "notation/drawing_frame.h"
#include "notation/event_colour.h"
#include "notation/event_texts.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

double row_top(const PrintContext& ctx) { return print_row_top(ctx); }

// The pen width and colour a drawing step changes come back however it ends.
class KeptPen {
 public:
  explicit KeptPen(ui::Graphics& g) : g_(g), width_(g.DrawWidth) {}
  ~KeptPen() { g_.DrawWidth = width_; }
  KeptPen(const KeptPen&) = delete;
  KeptPen& operator=(const KeptPen&) = delete;

 private:
  ui::Graphics& g_;
  double width_;
};

// The bold stroke over a symbol or text whose event asks for it.
void print_slash(const PrintContext& ctx, double x, double y) {
  if ((ctx.reg.Draw_Flags & EventFlags::PlainFont) == 0) return;
  ui::Graphics& g = ctx.Printer;
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = text_size(ctx, 8);
  g.CurrentX = x + 1;
  g.CurrentY = y - 90;
  g.Print("/");
  g.Font.bold = false;
  g.Font.name = kMusicFace;
}

// The arpeggio that reaches the next stave: a chain of segments from this stave down to the bottom
// of its row (last but one stave) or up to the middle of the row above (last stave), which meets
// the other stave's chain. A start far outside the row (a damaged score) begins at the row's edge.
void print_arpeggio_chain(const PrintContext& ctx, FailureScope& scope, double x, double y, bool downwards) {
  const double step = downwards ? 220 : -220;
  double v = downwards ? y - 500 : y - 600;
  const double reach = ctx.print.Print_Row_Height;
  if (downwards && v < -reach) v += std::ceil((-reach - v) / 220) * 220;
  if (!downwards && v > 2 * reach) v -= std::ceil((v - 2 * reach) / 220) * 220;
  const double top = row_top(ctx);
  for (; downwards ? v < 1400 : v > -700; v += step)
    scope.step([&] {
      ctx.Printer.CurrentX = x - 10;
      ctx.Printer.CurrentY = top + v;
      ctx.Printer.Print("&");
    });
}

void print_symbol(const PrintContext& ctx, FailureScope& scope, const std::string& text, double x, double y,
                  double size) {
  ui::Graphics& g = ctx.Printer;
  const double top = row_top(ctx);
  if (text.size() <= 2) {
    scope.step([&] {
      g.CurrentX = x - 10;
      g.CurrentY = top + y - 600;
      g.Print(text.substr(1));
    });
    scope.step([&] { print_slash(ctx, x, top + y); });
    return;
  }
  // A turn's accidentals are small: the one before the turn above it, those after it below.
  for (std::size_t i = 1; i < text.size(); ++i) {
    scope.step([&] {
      const char c = text[i];
      if (is_accidental(c)) {
        g.Font.size = size / 2;
        g.CurrentX = x;
        g.CurrentY = top + y + (i == 1 ? -400 : -150);
      } else {
        g.Font.size = size;
        g.CurrentX = x - 10;
        g.CurrentY = top + y - 600;
      }
      g.Print(std::string(1, c));
    });
    scope.step([&] { print_slash(ctx, x, top + y); });
  }
}

// The number of bars over the sign of a rest of several bars, drawn with the sheet's pens.
void print_multi_measure_rest(const PrintContext& ctx, FailureScope& scope, const std::string& text,
                              double x) {
  ui::Graphics& g = ctx.Printer;
  const double top = row_top(ctx);
  scope.step([&] {
    g.CurrentX = x;
    g.CurrentY = top + 250;
    g.Print(ui::Graphics::number_text(leading_number(std::string_view(text).substr(1))));
  });
  const Settings& s = ctx.settings;
  g.DrawWidth = 2.0 * s.Pen_Thick;
  g.Line(x - 20, top + 700, x + 30, top + 700);
  g.DrawWidth = 2.0 * s.Pen_Medium;
  g.Line(x - 22, top + 800, x - 22, top + 600);
  g.Line(x + 32, top + 800, x + 32, top + 600);
  g.DrawWidth = s.Pen_Thin;
}

}  // namespace

void Notation_Print_Expression(const PrintContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  const KeptPen pen(g);
  const double x = ctx.draw.Event_X;
  const double y = reg.Draw_Staff_Y;
  scope.step([&] { colour_event(ctx.tool, ctx.settings, g, reg.Draw_Kind, reg.Draw_Flags, true); });
  const std::string* found = event_text(ctx);
  if (found == nullptr) return;
  const std::string& text = *found;
  const bool symbol = set_expression_face(ctx, g, text);
  const int staves = ctx.score.Staves_Per_System;
  if (text == "|&&" && reg.Draw_Stave >= staves - 2) {
    print_arpeggio_chain(ctx, scope, x, y, reg.Draw_Stave == staves - 2);
    return;
  }
  if (symbol) {
    print_symbol(ctx, scope, text, x, y, frame.kept_size());
    return;
  }
  if (!text.empty() && text[0] == '@') {
    print_multi_measure_rest(ctx, scope, text, x);
    return;
  }
  scope.step([&] {
    g.CurrentX = x;
    g.CurrentY = row_top(ctx) + y - 100;
    g.Print(text);
  });
  scope.step([&] { print_slash(ctx, x, row_top(ctx) + y); });
}

void Notation_Print_Fingering(const PrintContext& ctx, FailureScope& scope) {
  const Registers& reg = ctx.reg;
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  const double x = ctx.draw.Event_X;
  const double y = reg.Draw_Staff_Y;
  g.Font.name = kPlainFace;
  g.Font.bold = true;
  g.Font.size = 8;
  g.CurrentX = x;
  g.CurrentY = row_top(ctx) + y - 100;
  const std::string* text = event_text(ctx);
  if (text == nullptr) return;
  double mask = 0;
  if (!scope.step([&] { mask = round_half_even(leading_number(*text)); })) return;
  const bool keyboard = ctx.settings.Style_Name.empty() || ctx.settings.Style_Name == "Keyboard.sty";
  // Above the middle line the digits stack downwards, on or below it upwards, each from where the
  // line before ended. Bits above the thumb's (a damaged score) are no finger and are passed over.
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

void Notation_Print_Rehearsal_Mark(const PrintContext& ctx, FailureScope& scope) {
  const std::string* text = event_text(ctx);
  if (text == nullptr) return;
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  scope.step([&] { colour_event(ctx.tool, ctx.settings, g, ctx.reg.Draw_Kind, ctx.reg.Draw_Flags, false); });
  g.Font.name = kPlainFace;
  g.Font.size = text_size(ctx, 12);
  g.Font.bold = true;
  g.CurrentX = ctx.draw.Event_X;
  g.CurrentY = row_top(ctx) + 150;
  g.Print("[" + *text + "]");
}

void Notation_Print_Page_Mark(const PrintContext& ctx, FailureScope&) {
  const bool page = (ctx.reg.Draw_Kind & KindMask) == EventKind::PageMark;
  ui::Graphics& g = ctx.Printer;
  const DrawingFrame frame(g);
  g.Font.name = kPlainFace;
  g.Font.size = text_size(ctx, 15);
  g.CurrentX = ctx.draw.Event_X;
  g.CurrentY = row_top(ctx) + (page ? -30 : 70);
  const int32_t n = ctx.reg.Draw_Value;
  g.Print((page ? "[Page " : "[System ") + std::string(n < 0 ? "" : " ") + number_text(n) + " ]");
}

}  // namespace vellora
