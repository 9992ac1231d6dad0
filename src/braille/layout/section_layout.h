#pragma once
// The section-by-section paragraphs: one stave's measures of one section laid on braille lines,
// with the measure numbers in the margin or on free lines, the stave's signs before its first
// measure, measures divided where they are longer than a line or where a lyric phrase ends inside
// them, the lyric phrase lines above their music, and the print page and system marks.

#include <cstdint>
#include <string>

namespace vellora {

struct BrailleLayoutContext;
struct BrailleLayout;
class MeasureUnits;

// Opens the stave's paragraph at Out_Line, fills it from the stave's Section_Start with the
// measures of one section (across pages, or to the end of the last page), closes it and stores the
// stave's next Section_Start.
void Lay_Out_Paragraph(const BrailleLayoutContext& ctx, int16_t stave);

// Loads the position of the stave's next lyric phrase from its first phrase record without taking
// the record; a stave without records keeps the positions as they are.
void Read_Phrase_Position(BrailleLayout& layout, int16_t stave);

// Where an over-long measure, read into units, is divided: the number of its characters that stay
// on a line of line_width cells whose margin is `margin` cells wide, one cell being left for the
// music hyphen. The cut falls before an in-accord sign, an expression, a rest or blank, an octave
// mark or a note, the one nearest the end of the room, in that order of preference; failing all of
// them, at the last cell that fits. Either way it moves back to the end of the last unit of the
// measure it keeps whole (measure_units.h), unless no more than the first `floor` characters would
// then stay: a unit longer than the room is cut inside, where a reader reads on, else between two of
// its signs (measure_break_search.h). At least one character stays, and more than the first `floor`
// characters (the stave's signs before a paragraph's first measure, which are never parted from the
// music after them).
int32_t Find_Measure_Cut(const MeasureUnits& m, int32_t line_width, int32_t margin, int32_t floor = 0);

}  // namespace vellora
