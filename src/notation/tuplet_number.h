#pragma once
// What a tuplet mark's fields tell the drawing: its number is a small digit of the music font
// ("F" 2 … "P" 9), in lower case when the mark stands above its group, and its Duration is the
// code of the span its members fill.

#include <cstdint>
#include <functional>
#include <optional>

#include "score/bar_geometry.h"
#include "ui/graphics.h"

namespace vellora {

class FailureScope;
struct NotationRegisters;

// Whether the mark stands above its group (its digit is in lower case).
bool tuplet_mark_above(int32_t glyph);

// The digit as it is printed: always the upper-case letter.
int32_t tuplet_digit_glyph(int32_t glyph);

// The size of the group the digit stands for, 2 to 9; none for a letter that is no such digit.
std::optional<int> tuplet_size(int32_t glyph);

// The span in 64ths of a beat: 32 for code 8, 64 for 10, 128 for 12; none for any other code.
std::optional<int> tuplet_span_ticks(float span_code);

// A tuplet mark's number is drawn upright in the middle of its group, midway between its first
// note and its last, on the screen and the page alike: drawn.GlyphChar becomes the upright digit and
// drawn.Beat and drawn.Ticks move to that middle. Tells whether the mark has a number; a mark whose
// character is no digit has none, whatever the marks before it had.
bool centre_tuplet_number(Registers& reg);

// The lowest a mark below its group is drawn in a bar that carries lyric words: its number (65 each
// side of its height) and its bracket then stand above the words' line, between the notes and the
// words, wherever the mark was entered.
inline constexpr int32_t kLowestTupletOverWords = 1150;

// Whether bar Draw_Bar of stave Draw_Stave on the current page carries lyric words.
bool bar_has_lyric_words(const ScoreTables& score, const Registers& reg);

// The height `mark` is drawn at: its own, but no lower than kLowestTupletOverWords below its group
// when `words` (the bar carries lyric words). The score keeps the height entered.
int32_t tuplet_mark_staff_y(const ScoreEvent& mark, bool words);

// The bracket of a tuplet mark, as the screen and the page both draw it: a line 40 above the
// mark's height from 10 before the group's first note to 10 after its last, open where the number
// stands in the middle, with a hook 50 long at each end pointing at the notes. A letter that is no
// digit counts as a group of three, whatever marks stand before it.
struct TupletBracket {
  double left;
  double gap_from;
  double gap_to;
  double right;
  double y;
  double hook_end;
};

// The bracket of a mark at `x0` with character `glyph`, span code `span_code` and height
// `staff_y`, in a bar whose beat is `beat_width` wide; none for a span the tuplet tools never
// write.
std::optional<TupletBracket> tuplet_bracket(int32_t glyph, float span_code, double x0, double beat_width,
                                            double staff_y);

// The bracket of tuplet mark `mark` in bar Draw_Bar of stave Draw_Stave on the current page, on a
// row whose top stands at `row_top`, at the height tuplet_mark_staff_y gives: the bar is measured
// and Event_X becomes the mark's x.
std::optional<TupletBracket> place_tuplet_bracket(const BarGeometryContext& ctx, NotationRegisters& draw,
                                                  const ScoreEvent& mark, double row_top);

// Draws the bracket's line, open in the middle, and its two hooks with the pen in force.
void draw_tuplet_bracket(ui::Graphics& g, const TupletBracket& bracket);

// Which tuplet marks of a bar a surface draws: the screen and the paper each have their own.
struct TupletMarkRules {
  // Highlighted marks are drawn too (the kind is read without the highlight bit).
  bool highlighted_marks;
  // A bar of less than one beat, rounded, has no marks drawn; a time whose beats cannot be
  // counted is a failure of the first step.
  bool whole_beats_only;
};

// Places the tuplet marks of the bar in hand (Current_Page, Draw_Stave, Draw_Bar) that `rules`
// take, each a step of `scope`, on a row whose top stands at `row_top`: Event_X becomes the mark's
// x and then drawn.GlyphChar its upright digit, and `put` draws the bracket of each mark that has one.
void place_tuplet_marks(const BarGeometryContext& ctx, Registers& reg, NotationRegisters& draw,
                        FailureScope& scope, const TupletMarkRules& rules, double row_top,
                        const std::function<void(const ScoreEvent& mark, const TupletBracket& bracket)>& put);

}  // namespace vellora
