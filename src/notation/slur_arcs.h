#pragma once
// The arc of a tie or slur as the notation window and the printed page both work it out from the
// span event in hand (its kind, time and partner, in bar Draw_Bar of stave Draw_Stave on
// Current_Page): how far across it runs, and the two close curves that draw it above or below the
// notes.

#include <concepts>
#include <optional>

#include "score/layout_registers.h"
#include "score/registers.h"
#include "score/score_tables.h"
#include "ui/dialog_service.h"
#include "ui/graphics.h"

namespace vellora {

struct NotationRegisters;

// What a holder must have to make a SlurSpanContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept SlurSpanHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What finding an arc's ends works on: the score it looks the partner up in, the registers of the
// bar drawn, the bar geometry it places both ends with, and the error box. Made from any context
// holding these.
struct SlurSpanContext {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  ui::DialogService& dialogs;

  SlurSpanContext(ScoreTables& s, Registers& r, LayoutRegisters& l, ui::DialogService& d)
      : score(s), reg(r), layout(l), dialogs(d) {}
  template <SlurSpanHolder Holder>
  SlurSpanContext(const Holder& c) : SlurSpanContext(c.score, c.reg, c.layout, c.dialogs) {}
};

// One curve of an arc: its centre's distance from the span event's height, and the part of the
// ellipse it draws, in degrees counter-clockwise from east.
struct SlurCurve {
  double centre_offset;
  double start_degrees;
  double end_degrees;
};
// Below the notes the curves pass through the lowest points of their ellipses, above them through
// the highest; the outer curve is the shorter.
struct SlurCurves {
  SlurCurve below[2];
  SlurCurve above[2];
};
inline constexpr SlurCurves kScreenSlurCurves{{{50, 200, 340}, {60, 220, 320}},
                                              {{-50, 20, 160}, {-58, 40, 140}}};

// The x of `span_event` and of the arc's other end, both rounded: the partner's own x when it
// shares the row, the right end of the row's stave lines for a start whose end lies on a later row
// or page, half a beat before the row's first beat for an end whose start lies on an earlier one
// (the span event's Beat and Ticks then hold that time; otherwise the partner's). Event_X and the
// bar geometry are those of the last time placed. None when the partner is missing or is no span
// event.
struct SlurSpan {
  double from_x;
  double to_x;
};
std::optional<SlurSpan> slur_span(const SlurSpanContext& ctx, NotationRegisters& draw,
                                  ScoreEvent& span_event);

// Draws the two curves of an arc over `span` at height `y` (below the notes when y lies below
// `middle`), the row's top at `row_top`, in the graphics' colour and pen.
void draw_slur_curves(ui::Graphics& g, const SlurSpan& span, double y, double middle, double row_top,
                      const SlurCurves& curves);

}  // namespace vellora
