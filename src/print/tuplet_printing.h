#pragma once
// The brackets of the tuplet marks of the bar being printed (Current_Page, Draw_Stave, Draw_Bar,
// on staff row Draw_Line, in the time of Time_Sig_Num / Time_Sig_Den), drawn with the thin pen in
// the sheet's colour as the notation window draws them. A highlighted mark gets no bracket, and a
// bar of less than one beat (counted to the nearest whole) gets none. Failures are reported once
// at the end.

namespace vellora {

struct PrintContext;

void Notation_Draw_Tup_Print(const PrintContext& ctx);

}  // namespace vellora
