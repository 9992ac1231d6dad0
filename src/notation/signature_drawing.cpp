#include "notation/signature_drawing.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "notation/drawing_frame.h"
#include "notation/drawn_stave_clef.h"
#include "notation/notation_context.h"
#include "score/clef_in_force.h"
#include "score/music_font_glyphs.h"

namespace vellora {
namespace {

// Cell tops of the seven signs in the treble clef: sharps F C G D A E B, flats B E A D G C F, and
// the naturals that cancel the flats (those that cancel sharps stand where the sharps stood).
constexpr std::array<int, 7> kSharpTops = {-60, 90, -110, 40, 180, -10, 140};
constexpr std::array<int, 7> kFlatTops = {75, -90, 110, -20, 170, 10, 210};
constexpr std::array<int, 7> kNaturalForFlatTops = {125, -40, 160, 30, 230, 60, 280};
// An octave is seven staff steps of 50.
constexpr int kOctave = 350;

// One sign of a key signature: its place `index` (1..7) among the signs, the kind that places it
// and the character drawn.
struct KeySignatureSign {
  int index;
  KeySign kind;
  char glyph;
};

// The signs of key `key` (sharps above 0, flats below) in the order they are drawn; key 0 gives
// the naturals that cancel the key `cancelled`.
std::vector<KeySignatureSign> key_signature_signs(int32_t key, int32_t cancelled) {
  const bool naturals = key == 0;
  if (naturals) key = cancelled;
  const char sharp = naturals ? MusicFontGlyph::Natural : MusicFontGlyph::Sharp;
  const char flat = naturals ? MusicFontGlyph::Natural : MusicFontGlyph::Flat;
  std::vector<KeySignatureSign> signs;
  for (int i = 1; i <= 7 && key > i - 1; ++i) signs.push_back({i, KeySign::Sharp, sharp});
  for (int i = 1; i <= 7 && key < 1 - i; ++i)
    signs.push_back({i, naturals ? KeySign::NaturalForFlat : KeySign::Flat, flat});
  return signs;
}

}  // namespace

std::optional<ClefSign> clef_sign(int32_t clef) {
  switch (clef) {
    case ClefCode::Treble:
      return ClefSign{MusicFontGlyph::TrebleClef, 360};
    case ClefCode::Alto:
      return ClefSign{MusicFontGlyph::CClef, 210};
    case ClefCode::Tenor:
      return ClefSign{MusicFontGlyph::CClef, 105};
    case ClefCode::Bass:
      return ClefSign{MusicFontGlyph::BassClef, 180};
    default:
      return std::nullopt;
  }
}

std::optional<int16_t> key_clef_offset(int16_t clef) {
  switch (clef) {
    case ClefCode::Treble:
      return 0;
    case ClefCode::Alto:
      return 50;
    case ClefCode::Tenor:
      return -50;
    case ClefCode::Bass:
      return 100;
    default:
      return std::nullopt;
  }
}

int key_sign_top(int16_t clef, int16_t offset, int i, KeySign sign) {
  const auto at = static_cast<std::size_t>(i - 1);
  if (i < 1 || i > 7) fail(kFailureSubscript, "key signature sign");
  switch (sign) {
    case KeySign::Flat:
      return offset + kFlatTops[at];
    case KeySign::NaturalForFlat:
      return offset + kNaturalForFlatTops[at];
    case KeySign::Sharp:
    case KeySign::NaturalForSharp:
      break;
  }
  const bool tenor_low_sharp = clef == ClefCode::Tenor && (i == 1 || i == 3);
  return offset + kSharpTops[at] + (tenor_low_sharp ? kOctave : 0);
}

void advance_draw_x(const Registers& reg, NotationRegisters& draw) {
  draw.Draw_X = to_i16(draw.Draw_X + static_cast<double>(reg.drawn.Duration));
}

void draw_key_signs(FailureScope& scope, const Registers& reg, NotationRegisters& draw,
                    const std::function<ui::Graphics&()>& surface, double top, int16_t clef, int16_t offset) {
  for (const KeySignatureSign& sign : key_signature_signs(reg.drawn.Value, reg.Key_Sig)) {
    scope.step([&] {
      ui::Graphics& g = surface();
      g.CurrentX = draw.Draw_X;
      g.CurrentY = top + key_sign_top(clef, offset, sign.index, sign.kind);
      g.Print(std::string(1, sign.glyph));
    });
    scope.step([&] { advance_draw_x(reg, draw); });
  }
}

void print_time_signature(ui::Graphics& g, double x, double top, int32_t word) {
  if (word == CommonTime || word == AllaBreve) {
    g.CurrentX = x + 10;
    g.CurrentY = top + 150;
    g.Print(std::string(1, word == CommonTime ? MusicFontGlyph::CommonTime : MusicFontGlyph::AllaBreve));
    return;
  }
  const int32_t numerator = word & 255;
  g.CurrentX = x;
  g.CurrentY = top - 10;
  g.Print(ui::Graphics::number_text(numerator));
  g.CurrentX = x;
  g.CurrentY = top + 190;
  g.Print(ui::Graphics::number_text((word - numerator) / 256));
}

void Notation_Draw_Clef(const NotationContext& ctx) {
  FailureScope scope("Notation_Draw_Clef");
  scope.step([&] {
    const std::optional<ClefSign> sign = clef_sign(ctx.reg.drawn.Value);
    if (!sign) return;
    ui::Graphics& g = ctx.pictures.graphics(ctx.reg.Draw_Line);
    g.CurrentX = ctx.draw.Draw_X;
    g.CurrentY = sign->top;
    g.Print(std::string(1, sign->glyph));
    ctx.draw.Key_Clef_Offset = *key_clef_offset(static_cast<int16_t>(ctx.reg.drawn.Value));
  });
  scope.step([&] { advance_draw_x(ctx.reg, ctx.draw); });
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Key(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  FailureScope scope("Notation_Draw_Key");
  // The clef in force just after the bar's start: a clef change at its very start counts.
  const int16_t beat = reg.pending.Beat;
  const int32_t tick = reg.pending.Ticks;
  reg.pending.Beat = 0;
  reg.pending.Ticks = 63;
  scope.step([&] {
    clef_through_walk(ctx.draw.Page_Clef_Walk, ctx.score, reg, reg.Current_Page, reg.Draw_Stave,
                      reg.Draw_Bar);
  });
  reg.pending.Beat = beat;
  reg.pending.Ticks = tick;

  int16_t clef = -1;
  scope.step([&] {
    clef = drawn_stave_clef(reg);
    if (const std::optional<int16_t> offset = key_clef_offset(clef)) ctx.draw.Key_Clef_Offset = *offset;
  });
  draw_key_signs(
      scope, reg, ctx.draw, [&]() -> ui::Graphics& { return ctx.pictures.graphics(reg.Draw_Line); }, 0, clef,
      ctx.draw.Key_Clef_Offset);
  ui::report_failures(ctx.dialogs, scope);
}

void Notation_Draw_Time(const NotationContext& ctx) {
  FailureScope scope("Notation_Draw_Time");
  scope.step([&] {
    print_time_signature(ctx.pictures.graphics(ctx.reg.Draw_Line), ctx.draw.Draw_X, 0, ctx.reg.drawn.Value);
  });
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
