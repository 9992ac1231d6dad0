#include "print/signature_print.h"

#include <optional>
#include <string>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "notation/signature_drawing.h"
#include "print/print_context.h"
#include "print/print_row_top.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

void advance_draw_x(const PrintContext& ctx) {
  ctx.draw.Draw_X = to_i16(ctx.draw.Draw_X + static_cast<double>(ctx.reg.Draw_Duration));
}

double row_top(const PrintContext& ctx) { return print_row_top(ctx); }

}  // namespace

void Notation_Draw_Clef_Print(const PrintContext& ctx) {
  FailureScope scope("Notation_Draw_Clef_Print");
  scope.step([&] {
    const std::optional<ClefSign> sign = clef_sign(ctx.reg.Draw_Value);
    if (!sign) return;
    ctx.Printer.CurrentX = ctx.draw.Draw_X;
    ctx.Printer.CurrentY = row_top(ctx) + sign->top;
    ctx.Printer.Print(std::string(1, sign->glyph));
  });
  scope.step([&] { advance_draw_x(ctx); });
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Key_Print(const PrintContext& ctx) {
  const Registers& reg = ctx.reg;
  FailureScope scope("Notation_Draw_Key_Print");
  const int32_t key = reg.Draw_Value != 0 ? reg.Draw_Value : reg.Key_Sig;
  const bool naturals = reg.Draw_Value == 0;
  int16_t clef = -1;
  scope.step([&] {
    if (reg.Draw_Stave < 0 || reg.Draw_Stave >= static_cast<int>(reg.Stave_Clef.size()))
      fail(kFailureSubscript, "stave out of range");
    clef = reg.Stave_Clef[static_cast<std::size_t>(reg.Draw_Stave)];
  });
  // A code that is no clef places the signs where the treble clef has them.
  const int16_t offset = key_clef_offset(clef).value_or(0);
  const std::string sharp(1, naturals ? MusicFontGlyph::Natural : MusicFontGlyph::Sharp);
  const std::string flat(1, naturals ? MusicFontGlyph::Natural : MusicFontGlyph::Flat);
  const auto sign_at = [&](int i, KeySign kind, const std::string& text) {
    scope.step([&] {
      ctx.Printer.CurrentX = ctx.draw.Draw_X;
      ctx.Printer.CurrentY = row_top(ctx) + key_sign_top(clef, offset, i, kind);
      ctx.Printer.Print(text);
    });
    scope.step([&] { advance_draw_x(ctx); });
  };
  for (int i = 1; i <= 7 && key > i - 1; ++i) sign_at(i, KeySign::Sharp, sharp);
  for (int i = 1; i <= 7 && key < 1 - i; ++i)
    sign_at(i, naturals ? KeySign::NaturalForFlat : KeySign::Flat, flat);
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Time_Print(const PrintContext& ctx) {
  FailureScope scope("Notation_Draw_Time_Print");
  scope.step([&] {
    ui::Graphics& g = ctx.Printer;
    const double top = row_top(ctx);
    const int32_t word = ctx.reg.Draw_Value;
    if (word == CommonTime || word == AllaBreve) {
      g.CurrentX = ctx.draw.Draw_X + 10;
      g.CurrentY = top + 150;
      g.Print(std::string(1, word == CommonTime ? MusicFontGlyph::CommonTime : MusicFontGlyph::AllaBreve));
      return;
    }
    const int32_t numerator = word & 255;
    g.CurrentX = ctx.draw.Draw_X;
    g.CurrentY = top - 10;
    g.Print(ui::Graphics::number_text(numerator));
    g.CurrentX = ctx.draw.Draw_X;
    g.CurrentY = top + 190;
    g.Print(ui::Graphics::number_text((word - numerator) / 256));
  });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
