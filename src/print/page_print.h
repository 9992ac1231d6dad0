#pragma once
// The current page printed on one sheet: the sheet's scale, the music font's size for its rows,
// the empty staves with the lines that join the staves of a system, the page number, then every
// bar of every stave (the whole first stave before the second). The page is mended first, as
// before it is drawn on screen, so that printing only reads the score and no chord warning comes
// in the middle of a sheet. The caller opens the sheet and ends it (a new job on paper, a new page
// of a PDF file).

#include <cstdint>

namespace vellora {

namespace platform {
class PrintJob;
}

struct PrintContext;
struct PrintRegisters;

// The scale height of a sheet of `rows` staff rows, and the point sizes of the music font and of
// the lyric words on paper `paper_height_twips` high, into `print`; returns the scale height.
int32_t set_sheet_geometry(PrintRegisters& print, int rows, double paper_height_twips);

// Draws on the current page of `sheet`, whose page `ctx.Printer` draws on. A failing step is
// skipped and reported at the end, under the page drawing's name.
void Notation_DrawStave_Print(const PrintContext& ctx, platform::PrintJob& sheet);

}  // namespace vellora
