#pragma once
// The bar-over-bar format: the bars of all sounding staves stand one above the other, measure
// under measure, cut into braille systems and pages, put into the braille window.

namespace vellora {

struct BrailleLayoutContext;

// Lays out, shows and paginates the whole document from Braille_Bars and the layout settings the
// document build has set. A failure is reported once at the end ("Bar_Bar"); the braille window
// then keeps its text.
void Bar_Bar(const BrailleLayoutContext& ctx);

}  // namespace vellora
