#pragma once
// Writing a laid-out document: its colour marks become colours, the text is paginated, and the
// braille window shows it.

#include "ui/rich_text.h"

namespace vellora {

struct BrailleLayout;
struct BrailleLayoutContext;

// Joins the layout's lines 1 to Out_Line - 1 into Braille_Doc_Text, each without its trailing
// blanks and ended by a line end.
void join_layout_lines(BrailleLayout& layout);

// Braille_Doc_Text as the document before its pages are made: an empty last page left out, the
// filler pairs deleted (remove_fillers) and the colour pairs resolved.
ui::RichText unpaginated_document(BrailleLayout& layout, bool remove_fillers);

// Writes Braille_Doc_Text into the braille document. remove_fillers: the bar-over-bar layout's filler pairs
// are deleted first; while Immediate Translation is on its lines are written page by page
// (document_pages.h), and joined into Braille_Doc_Text only when they are to be written whole.
void put_braille_document(const BrailleLayoutContext& ctx, bool remove_fillers);

}  // namespace vellora
