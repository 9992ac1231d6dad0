#pragma once
// The title page as braille lines: the rich title text is collected with its untranslated (red)
// characters marked, put through the literary passes, and formed into lines of the braille line
// width, each paragraph centred or left-aligned as in the editor.

#include <string>
#include <string_view>
#include <vector>

#include "braille/text/literary_text.h"
#include "ui/rich_text.h"

namespace vellora {

// The title text with kNoTranslateMark before each red character, every character written as the
// braille can (braille/text/print_characters.h) and every line end as CR LF. A last paragraph
// without a line end gets one, so that it reaches the braille title too.
literary::Text collect_title_text(const ui::RichText& title);

// The braille title: every paragraph of `braille` that ends with CR LF, with the alignment of the
// title paragraph of the same number, padded to the middle when centred and broken after the last
// blank within `line_width` cells (or after `line_width` cells when there is none); then one more
// CR LF. Blanks after the last CR LF form no paragraph. A width below 1 counts as 1.
std::string form_title_lines(std::string_view braille, const std::vector<ui::Alignment>& alignments,
                             int line_width);

}  // namespace vellora
