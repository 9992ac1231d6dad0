#pragma once
// One bar of one stave of the current page, drawn into the stave picture that shows it: the
// bar's geometry, its measure number, the clef, key and time it needs, every event by its kind,
// then its beams, tuplet numbers and lyric words. The caller sets Current_Page, Draw_Stave and
// Draw_Bar.

namespace vellora {

struct NotationContext;

void Notation_Place_Notes_Bar(const NotationContext& ctx);

}  // namespace vellora
