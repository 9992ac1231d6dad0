#pragma once
// Writing a laid-out document: its colour marks become colours, the text is paginated, and the
// braille window shows it.

namespace vellora {

struct BrailleLayoutContext;

// Writes Braille_Doc_Text into the braille document. remove_fillers: the bar-over-bar layout's filler pairs
// are deleted first.
void put_braille_document(const BrailleLayoutContext& ctx, bool remove_fillers);

}  // namespace vellora
