#pragma once
// The stems and beams of the beamed groups of the bar being printed (Current_Page, Draw_Stave,
// Draw_Bar, on staff row Draw_Line, in the time of Time_Sig_Num / Time_Sig_Den). The heads are
// already on the sheet as beamed heads. A group is a run of beamed heads of one beat (a short last
// beat counts) and one part in slot order; any other event of that beat and part
// ends it, except hairpin markers, texts, fingerings and tie or slur ends (a highlighted hairpin
// marker does end it). Each group gets its stems (thin pen), its beams, stubs and hooks on up to
// four levels (thick pen) and its members' staccato dots, in the sheet's colour. A group standing
// at one time position, mended before the sheet is drawn, gets nothing and the bar's other groups
// are printed. The pen is thin afterwards; the score is only read. Failures are reported once at
// the end.

namespace vellora {

struct PrintContext;

void Notation_Draw_Beam_Print(const PrintContext& ctx);

}  // namespace vellora
