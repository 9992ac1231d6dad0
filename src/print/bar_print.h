#pragma once
// One bar of one stave of the current page on the printed sheet, in the staff row that holds it:
// the bar's geometry, its measure number, the clef, key and time it needs, every event by its
// kind, then its beams, tuplet numbers and lyric words. The caller sets Current_Page, Draw_Stave
// and Draw_Bar; the sheet is set up by the page printer. Reads the score without changing it.

namespace vellora {

struct PrintContext;

void Notation_Place_Notes_Bar_Print(const PrintContext& ctx);

}  // namespace vellora
