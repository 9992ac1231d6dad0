#pragma once
// The clef, key signature and time signature at the start of a stave line or where they change,
// printed from the running x Draw_X: the clef and each key sign advance it by drawn.Duration.

#include <cstdint>
#include <functional>
#include <optional>

namespace vellora {

namespace ui {
class Graphics;
}
class FailureScope;
struct NotationRegisters;
struct Registers;

struct NotationContext;

enum class KeySign { Sharp, Flat, NaturalForSharp, NaturalForFlat };

// A line-start clef: its character and the top of its cell within the stave.
struct ClefSign {
  char glyph;
  int top;
};

// The sign of clef code `clef`; nothing for a code that is no clef. The alto and the tenor clef
// are one character at two heights.
std::optional<ClefSign> clef_sign(int32_t clef);

// How far a key signature's signs stand below their treble places under clef `clef`; nothing for
// a code that is no clef.
std::optional<int16_t> key_clef_offset(int16_t clef);

// The cell top of sign `i` (1..7) of a key signature under clef `clef`, its signs moved down by
// `offset` from their treble places. A tenor clef writes the sharps of F and G an octave lower,
// as tenor signatures are written, so that no sign stands above the stave.
int key_sign_top(int16_t clef, int16_t offset, int i, KeySign sign);

// Draw_X moved on past a sign drawn.Duration wide.
void advance_draw_x(const Registers& reg, NotationRegisters& draw);

// The signs of the key in the registers from Draw_X, on the graphics `surface` gives, on a stave
// whose top line stands at `top`: the key drawn.Value (sharps above 0, flats below), or for key 0
// the naturals that cancel the key Key_Sig, placed for clef `clef` with its signs moved down by
// `offset`. Each sign, and the advance of Draw_X past it, is a step of `scope`.
void draw_key_signs(FailureScope& scope, const Registers& reg, NotationRegisters& draw,
                    const std::function<ui::Graphics&()>& surface, double top, int16_t clef, int16_t offset);

// Prints the time signature `word` (a time word) at `x` on a stave whose top line stands at
// `top`: the common-time and alla-breve signs, or the numerator over the denominator.
void print_time_signature(ui::Graphics& g, double x, double top, int32_t word);

// The clef drawn.Value at Draw_X; sets Key_Clef_Offset and advances Draw_X.
void Notation_Draw_Clef(const NotationContext& ctx);
// The key drawn.Value from Draw_X, or, for key 0, the naturals that cancel the key Key_Sig. The
// clef is the one in force just after the bar's start; Stave_Clef, Clef_In_Force and the stave
// header take it.
void Notation_Draw_Key(const NotationContext& ctx);
// The time signature drawn.Value (a time word) at Draw_X, which stays where it is.
void Notation_Draw_Time(const NotationContext& ctx);

}  // namespace vellora
