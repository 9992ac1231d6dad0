#pragma once
// The text-like events as the stave picture and the printed sheet both draw them, in the row the
// surface gives: an expression, dynamic or symbol (with the arpeggio across two staves, the turns
// with accidentals and the inverted turn's slash) or the sign of a rest of several bars; the
// fingers of a fingering; a mark in the plain face above the stave. Colours are the surface's
// own, set before.

#include <functional>
#include <string>

#include "base/failure_scope.h"
#include "notation/event_texts.h"
#include "ui/graphics.h"

namespace vellora {

struct TextRow {
  ui::Graphics& g;
  // The y of the row's top; every y of a stave view is placed below it.
  double top;
  // An arpeggio's chain to the next stave begins no further than this outside the row.
  double reach;
  // The pens of a rest of several bars: its bar, its two ends, and the pen it leaves set.
  double rest_bar_pen;
  double rest_end_pen;
  double rest_after_pen;
  // The smallest size in points an expression's words are written in: a screen keeps them
  // readable when the staves are drawn small; paper, whose staves keep their size, has none.
  double least_text_size = 0;
  // Where a surface keeps an expression's words clear of what stands beside them, the words
  // written larger than their share of the row end above the top of what stands under them above
  // the stave, between the x `left` and `right` (a rehearsal mark, or else the stave's top line).
  std::function<double(double left, double right)> marks_under;
  // The top of the line the bar's lyric words are written on, which words entered below the stave
  // end above; 0 where the bar has none or the surface keeps none clear.
  double lyric_line = 0;
};

// The expression `expression` at x and its own height (StaffY) in its stave view, its face set
// from its text; `kept_size` is the music font's size, which a turn's signs come back to.
void draw_expression_text(const TextEventContext& ctx, const ScoreEvent& expression, const TextRow& row,
                          FailureScope& scope, double x, double kept_size);

// The fingers of `mask`, thumb first, from where the text position stands at `x`: above the
// middle line the digits stack downwards, on or below it upwards, each from where the line before
// ended. Bits above the thumb's (a damaged score) are no finger and are passed over.
void draw_fingers(const TextEventContext& ctx, ui::Graphics& g, FailureScope& scope, double x, double y,
                  double mask);

// The plain face at size `size`, upright, for a mark.
void set_plain_mark_face(ui::Graphics& g, double size, bool bold);
// `text` in the plain face at size `size`, at x and at `y` below the row's top.
void draw_plain_mark(const TextRow& row, double size, bool bold, double x, double y, const std::string& text);

// A page or system mark's text for the mark event of kind `kind` numbered `value`.
std::string page_mark_text(int32_t kind, double value);

}  // namespace vellora
