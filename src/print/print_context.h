#pragma once
// What printing a page of staff notation works on: the score model and its edits (a beam group or
// a tie that must be repaired is mended before a sheet is drawn, as before a page is drawn on
// screen), the sheet it draws on, and the registers the bar drawing shares with the screen.

#include <cstdint>

#include "editing/edit_context.h"
#include "notation/notation_context.h"
#include "score/score_document.h"
#include "ui/graphics.h"

namespace vellora {

// The geometry of the sheet being printed, worked out anew for every sheet from its number of
// staff rows and the printer's page height. Positions are 32-bit so that a page of many rows
// prints whole.
struct PrintRegisters {
  // The height of one staff row, and the y of the middle stave line within a row.
  int32_t Print_Row_Height = 1400;
  int32_t Print_Row_Middle = 700;
  // Point sizes of the music font and of the lyric words for the whole sheet.
  int32_t Print_Size_Large = 0;
  int32_t Print_Size_Small = 0;

  bool operator==(const PrintRegisters&) const = default;
};

// A sheet mends its bars through edits first, as the screen does: the whole edit context.
struct PrintContext : EditContext {
  // The sheet: a page of a print job on paper or of a PDF file, in the scale the page frame sets.
  ui::Graphics& Printer;
  // The registers of the bar being drawn, shared with the notation window's drawing.
  NotationRegisters& draw;
  PrintRegisters& print;
  // The score's first measure number numbers the bars.
  const ScoreDocument& doc;
};

}  // namespace vellora
