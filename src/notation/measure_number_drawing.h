#pragma once
// The measure number of the bar being drawn (the second bar of a system line, on its top stave),
// printed above the stave at the middle bar line in the music font's small digits, in the
// picture's own font and colour. The score's first bar takes the first measure number the settings
// give, and the multi-measure rests before a bar add their bars to its number. A number below 0
// prints nothing. A failure ends the drawing and passes to the caller.

#include <optional>
#include <string>

namespace vellora {

struct NotationContext;
struct ScoreTables;

// The small digits of the measure number of bar `bar` of page `page`, the score's first bar
// numbered by the leading number of `first_bar_number`; none for a number below 0. A number beyond
// 32 bits is failure 6. The printed page numbers its bars by the same rule.
std::optional<std::string> measure_number_text(const ScoreTables& score, const std::string& first_bar_number,
                                               int page, int bar);

void Notation_Draw_Bar_Number(const NotationContext& ctx);

}  // namespace vellora
