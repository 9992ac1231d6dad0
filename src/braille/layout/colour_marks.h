#pragma once
// Resolving the in-text marks when the document goes into the braille window: the stretch between
// an opening and a closing colour mark takes the mark's colour and both marks are deleted.

#include "braille/layout/braille_marks.h"
#include "ui/rich_text.h"

namespace vellora {

// The colour a pair gives its stretch.
ui::Colour mark_colour(const ColourMark& mark);

// Deletes every uncoloured filler pair (escape "d") of the bar-over-bar layout.
void remove_barbar_marks(ui::RichText& content);

// Resolves the colour pairs kind by kind, lyric, expression, rehearsal, reference: each opening
// mark is paired with the first closing mark of its kind after it, the stretch between them takes
// the colour (a pair nested in a stretch of an earlier kind gets its own colour later), and both
// marks are deleted. A mark without its partner is deleted and colours nothing.
void resolve_colour_marks(ui::RichText& content);

}  // namespace vellora
