#pragma once
// The placing of one bar of one stave of the current page, the same for the notation window and
// the printed sheet: the bar's geometry, its measure number, the clef, key and time it needs, every
// event dispatched by its kind and placed at its beat, then its beams, tuplet numbers and lyric
// words. Where the signs go and with which pens and colours is the surface's: the stave picture
// of the bar or the sheet's staff row. The caller sets Current_Page, Draw_Stave and Draw_Bar.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/failure_scope.h"
#include "notation/notation_context.h"

namespace vellora {

// What a holder must have to make a BarWalkContext: each part it is made from, of a type
// that binds to the part's reference.
template <class Holder>
concept BarWalkHolder = requires(const Holder& c) {
  { c.score } -> std::convertible_to<ScoreTables&>;
  { c.reg } -> std::convertible_to<Registers&>;
  { c.layout } -> std::convertible_to<LayoutRegisters&>;
  { c.pitch } -> std::convertible_to<const PitchTables&>;
  { c.dialogs } -> std::convertible_to<ui::DialogService&>;
};

// What placing a bar works on, beside its surface: the score it reads (and the stave header the clef
// query sets), the registers whose drawn event it loads, the bar geometry and time it sets, the note-name
// tables that spell each pitch, and the error box. Made from any context holding these.
struct BarWalkContext {
  ScoreTables& score;
  Registers& reg;
  LayoutRegisters& layout;
  const PitchTables& pitch;
  ui::DialogService& dialogs;

  BarWalkContext(ScoreTables& s, Registers& r, LayoutRegisters& l, const PitchTables& p, ui::DialogService& d)
      : score(s), reg(r), layout(l), pitch(p), dialogs(d) {}
  template <BarWalkHolder Holder>
  BarWalkContext(const Holder& c) : BarWalkContext(c.score, c.reg, c.layout, c.pitch, c.dialogs) {}
};

// Where a bar is drawn: each sign and event goes to the surface's own procedure, which knows its
// picture or sheet row, its pens and its colours; the few places where the two surfaces place a bar
// differently are asked here too.
class BarSurface {
 public:
  virtual ~BarSurface() = default;

  // The name failures of the bar are reported under.
  virtual const char* walk_name() const = 0;
  // Whether the surface has the staff row `line` (stave pictures or sheet rows).
  virtual bool has_row(long long line) const = 0;
  // The rows a page holds, which count the bars a page has when the time is looked up.
  virtual long long rows_per_page() const = 0;
  // A key change in the second bar of a row is placed for the clef in force at this tick of that
  // bar's beat 0; nothing keeps the clef the row started with.
  virtual std::optional<int32_t> key_change_clef_tick() const = 0;
  // The time signature's word as the time sign reads it from drawn.Value.
  virtual int32_t time_value(int32_t word) const = 0;
  // Whether the measure number is drawn before the bar is measured.
  virtual bool numbers_before_measuring() const = 0;

  virtual void draw_bar_number() = 0;
  virtual void draw_clef() = 0;
  virtual void draw_key() = 0;
  virtual void draw_time() = 0;
  // The event in hand (the drawn event of the registers), by its kind; `place` names its pitch and
  // finds its x first for the kinds that need it.
  virtual void draw_event(ScoreEvent& event, FailureScope& scope, const std::function<void()>& place) = 0;
  virtual void draw_beams() = 0;
  virtual void draw_tuplets() = 0;
  virtual void draw_lyrics(FailureScope& scope) = 0;

  // Told of each slot before its event is read, and after an event's x is found.
  virtual void event_slot(int slot) { (void)slot; }
  virtual void event_placed() {}
};

void walk_bar(const BarWalkContext& ctx, NotationRegisters& draw, BarSurface& surface);

// Every bar of every stave of the current page, stave by stave, each handed to `place_bar` with
// Draw_Stave and Draw_Bar set to it; the page's clef walk is kept while they are placed.
void walk_page_bars(const ScoreTables& score, Registers& reg, NotationRegisters& draw,
                    const std::function<void()>& place_bar);

}  // namespace vellora
