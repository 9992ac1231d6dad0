#pragma once
// The clef, key signature and time signature on the printed sheet, at the start of a staff row or
// where they change, from the running x Draw_X: the clef and each key sign advance it by
// drawn.Duration. Each reports its own failures when it ends.

namespace vellora {

struct PrintContext;

// The clef drawn.Value at Draw_X; a code that is no clef prints nothing but still advances Draw_X.
void Notation_Draw_Clef_Print(const PrintContext& ctx);
// The key drawn.Value from Draw_X, or, for key 0, the naturals that cancel the key Key_Sig, placed
// for the clef Stave_Clef(Draw_Stave) as the bar printer left it.
void Notation_Draw_Key_Print(const PrintContext& ctx);
// The time signature drawn.Value (a time word) at Draw_X, which stays where it is.
void Notation_Draw_Time_Print(const PrintContext& ctx);

}  // namespace vellora
