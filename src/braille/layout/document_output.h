#pragma once
// Putting a laid-out document into the braille window: its colour marks become colours, and the
// text is paginated on the window's working copy and copied back with its colours.

namespace vellora {

struct BrailleLayoutContext;

// Shows Braille_Doc_Text in Form2.Text1. remove_fillers: the bar-over-bar layout's filler pairs
// are deleted first.
void put_braille_document(const BrailleLayoutContext& ctx, bool remove_fillers);

}  // namespace vellora
