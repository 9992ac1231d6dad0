#pragma once
// The clef, key signature and time signature at the start of a stave line or where they change,
// printed from the running x Draw_X: the clef and each key sign advance it by Draw_Duration.

#include <cstdint>
#include <optional>

namespace vellora {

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

// The clef Draw_Value at Draw_X; sets Key_Clef_Offset and advances Draw_X.
void Notation_Draw_Clef(const NotationContext& ctx);
// The key Draw_Value from Draw_X, or, for key 0, the naturals that cancel the key Key_Sig. The
// clef is the one in force just after the bar's start; Stave_Clef, Clef_In_Force and the stave
// header take it.
void Notation_Draw_Key(const NotationContext& ctx);
// The time signature Draw_Value (a time word) at Draw_X, which stays where it is.
void Notation_Draw_Time(const NotationContext& ctx);

}  // namespace vellora
