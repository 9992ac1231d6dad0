#include "notation/bar_walk.h"

#include <algorithm>
#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/held_value.h"
#include "base/rounding.h"
#include "notation/tuplet_number.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

class BarWalk {
 public:
  BarWalk(const BarWalkContext& ctx, NotationRegisters& draw, BarSurface& surface, FailureScope& scope)
      : ctx_(ctx),
        reg_(ctx.reg),
        layout_(ctx.layout),
        score_(ctx.score),
        draw_(draw),
        surface_(surface),
        scope_(scope) {}

  void walk() {
    const long long upper = score_.Bar_Table.upper();
    if (upper >= 2) step([&] { load_time_signature(layout_, score_.Bar_Table(time_bar(upper)).TimeSig); });
    layout_.Bar_Left_Room = 0;
    const bool even = reg_.Draw_Bar % 2 == 0;
    const bool numbered = even && reg_.Draw_Stave == 0;
    if (numbered && surface_.numbers_before_measuring()) step([&] { surface_.draw_bar_number(); });
    Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
    std::optional<long long> bar;
    step([&] { bar = std::min<long long>(score_.absolute_bar(reg_.Current_Page, reg_.Draw_Bar), upper); });
    if (numbered && !surface_.numbers_before_measuring()) step([&] { surface_.draw_bar_number(); });
    if (even) {
      draw_.Draw_X = 687;
    } else {
      walk_row_start(bar);
    }
    if (upper >= 2 && bar) walk_changes(*bar, even);
    walk_events();
    if (beams_) step([&] { surface_.draw_beams(); });
    if (tuplets_) step([&] { surface_.draw_tuplets(); });
    step([&] { surface_.draw_lyrics(scope_); });
  }

 private:
  template <typename Step>
  bool step(Step&& body) {
    return scope_.step(std::forward<Step>(body));
  }

  const BarInfo& record(long long bar) const { return score_.Bar_Table(bar); }

  // The bar record whose time spaces the events, counted by the rows a page has.
  long long time_bar(long long upper) const {
    const long long per_page = int_div(2LL * surface_.rows_per_page(), score_.Staves_Per_System);
    return std::min(per_page * reg_.Current_Page + reg_.Draw_Bar, upper);
  }

  // The clef in force at the bar's very start (tick `tick` of beat 0) into Stave_Clef.
  void find_clef(int32_t tick) {
    const int16_t kept_beat = reg_.pending.Beat;
    const int32_t kept_tick = reg_.pending.Ticks;
    reg_.pending.Beat = 0;
    reg_.pending.Ticks = tick;
    step([&] {
      clef_through_walk(draw_.Page_Clef_Walk, score_, reg_, reg_.Current_Page, reg_.Draw_Stave,
                        reg_.Draw_Bar);
    });
    reg_.pending.Beat = kept_beat;
    reg_.pending.Ticks = kept_tick;
  }

  // The clef in force at the bar's start and the key, at the start of every row.
  void walk_row_start(const std::optional<long long>& bar) {
    draw_.Draw_X = 55;
    find_clef(0);
    reg_.drawn.Value = reg_.Stave_Clef[static_cast<std::size_t>(reg_.Draw_Stave)];
    reg_.drawn.Duration = 35;
    surface_.draw_clef();
    if (bar) {
      const long long b = *bar;
      step([&] { reg_.drawn.Value = record(b).Key; });
      step([&] { reg_.Key_Sig = record(b).Key; });
      // The naturals of a key that returns to none cancel the key before.
      step([&] {
        if (record(b).Key != record(b - 1).Key) reg_.Key_Sig = record(b - 1).Key;
      });
    }
    reg_.drawn.Duration = 12;
    surface_.draw_key();
  }

  // A key change in the second bar of a row, and a time change in either bar.
  void walk_changes(long long b, bool even) {
    step([&] {
      if (!even || b <= 1 || record(b).Key == record(b - 1).Key) return;
      if (const std::optional<int32_t> tick = surface_.key_change_clef_tick()) find_clef(*tick);
      reg_.drawn.Value = record(b).Key;
      if (reg_.drawn.Value == 0) reg_.Key_Sig = record(b - 1).Key;
      reg_.drawn.Duration = 12;
      surface_.draw_key();
      reg_.Key_Sig = record(b).Key;
    });
    step([&] {
      if (record(b).TimeSig == record(b - 1).TimeSig) return;
      reg_.drawn.Value = surface_.time_value(record(b).TimeSig);
      surface_.draw_time();
    });
  }

  void walk_events() {
    int count = 0;
    step([&] { count = score_.count(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar); });
    const std::function<void()> place = [this] { place_event(); };
    for (int slot = 1; slot <= count; ++slot) {
      surface_.event_slot(slot);
      // An event that cannot be read is not drawn: never with the values of the one before.
      if (!step([&] {
            reg_.drawn = score_.event(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar, slot);
            reg_.Work_Part = static_cast<int16_t>(reg_.drawn.part());
          }))
        continue;
      if ((reg_.drawn.Flags & EventFlags::Beamed) != 0) beams_ = true;
      if ((reg_.drawn.Kind & 0xDF) == EventKind::Tuplet) step([&] { place_tuplet_number(); });
      // The steps of earlier events may have measured another bar.
      Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
      surface_.draw_event(reg_.drawn, scope_, place);
    }
  }

  // The tuplet mark in hand: its number in the middle of its group, above the bar's lyric words.
  void place_tuplet_number() {
    const int32_t lift =
        reg_.drawn.StaffY - tuplet_mark_staff_y(reg_.drawn, bar_has_lyric_words(score_, reg_));
    reg_.drawn.StaffY -= lift;
    reg_.drawn.GlyphY -= lift;
    tuplets_ = centre_tuplet_number(reg_) || tuplets_;
  }

  // The name of the event's pitch and its x, unrounded; a beat of 0 lies one beat before the
  // bar's first. The naming takes a negative value as 0; the event keeps its own for its drawing
  // (a print mark shows its number as it was entered): the event in hand, which the surface's
  // procedure holds while this runs, is named without being written.
  void place_event() {
    const int32_t value = reg_.drawn.Value;
    if (has_key_number(reg_.drawn.Kind & KindMask))
      name_key_number(ctx_, reg_.Current_Page, reg_.Draw_Bar, value);
    else
      spell_midi_number(ctx_, reg_.Current_Page, reg_.Draw_Bar, std::max(value, 0));
    step([&] { Notation_Beat_Width(layout_, layout_.Time_Sig_Num, layout_.Time_Sig_Den); });
    draw_.Event_X = event_x(layout_, reg_.drawn.Beat, reg_.drawn.Ticks);
    surface_.event_placed();
  }

  BarWalkContext ctx_;
  Registers& reg_;
  LayoutRegisters& layout_;
  ScoreTables& score_;
  NotationRegisters& draw_;
  BarSurface& surface_;
  FailureScope& scope_;
  bool beams_ = false;
  bool tuplets_ = false;
};

}  // namespace

void walk_bar(const BarWalkContext& ctx, NotationRegisters& draw, BarSurface& surface) {
  Registers& reg = ctx.reg;
  if (reg.Draw_Stave < 0 || reg.Draw_Stave >= ctx.score.Staves_Per_System ||
      reg.Draw_Stave >= static_cast<int>(reg.Stave_Clef.size()))
    return;
  // Two bars share a row, and the rows of one system follow each other stave by stave. A bar
  // without a row on the surface is not drawn.
  const long long line =
      static_cast<long long>(int_floor((reg.Draw_Bar - 1) / 2.0)) * ctx.score.Staves_Per_System +
      reg.Draw_Stave;
  if (line < 0 || line > 32767 || !surface.has_row(line)) return;
  reg.Draw_Line = static_cast<int16_t>(line);
  FailureScope scope(surface.walk_name());
  {
    // Drawing only reads the score: the look-ups of the clef in force write their answers into the
    // stave header, which is given back as it was, so that a bar drawn (a highlight shown, a page
    // turned to) leaves the score and the file it is saved to as they were.
    std::optional<HeldValue<int16_t>> header_clef;
    scope.step([&] {
      int16_t& clef = ctx.score.stave_header(reg.Current_Page, reg.Draw_Stave).Kind;
      header_clef.emplace(clef, clef);
    });
    BarWalk(ctx, draw, surface, scope).walk();
  }
  ui::report_failures(ctx.dialogs, scope);
}

void walk_page_bars(const ScoreTables& score, Registers& reg, NotationRegisters& draw,
                    const std::function<void()>& place_bar) {
  const int bars = score.Bars_Per_Page();
  const PageClefWalk walk(draw.Page_Clef_Walk);
  for (reg.Draw_Stave = 0; reg.Draw_Stave < score.Staves_Per_System; ++reg.Draw_Stave)
    for (reg.Draw_Bar = 1; reg.Draw_Bar <= bars; ++reg.Draw_Bar) place_bar();
}

}  // namespace vellora
