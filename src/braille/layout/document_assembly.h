#pragma once
// The assembly of the section-by-section layout: the layout lines become braille pages with their
// page-number lines, each lyric line before its music, new pages where a section break or a print
// system asks for one, and Braille_Line_Measure for the lines of the document.

namespace vellora {

struct BrailleLayoutContext;

// Builds Braille_Doc_Text from the layout lines.
void Assemble_Document(const BrailleLayoutContext& ctx);

// Puts the assembled document into the braille window, coloured and paginated.
void Put_Document(const BrailleLayoutContext& ctx);

}  // namespace vellora
