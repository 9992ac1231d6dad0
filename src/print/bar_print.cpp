#include "print/bar_print.h"

#include <algorithm>
#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/bar_event_dispatch.h"
#include "notation/tuplet_number.h"
#include "print/bar_line_printing.h"
#include "print/beam_printing.h"
#include "print/hairpin_printing.h"
#include "print/lyric_printing.h"
#include "print/note_print.h"
#include "print/print_context.h"
#include "print/signature_print.h"
#include "print/slur_printing.h"
#include "print/text_print.h"
#include "print/tuplet_printing.h"
#include "print/volta_printing.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/draw_registers.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

constexpr BarEventProcedures<PrintContext> kProcedures{
    .bar_line = Notation_Draw_Bar_Line_Print,
    .volta = Notation_Draw_Volta_Print,
    .crescendo = Notation_Draw_Cresc_Print,
    .decrescendo = Notation_Draw_Dim_Print,
    .tie_slur = Notation_Draw_Slur_Print,
    .expression = Notation_Print_Expression,
    .fingering = Notation_Print_Fingering,
    .rehearsal_mark = Notation_Print_Rehearsal_Mark,
    .page_mark = Notation_Print_Page_Mark,
    .note = Notation_Place_Note_Print,
};

class BarPrinter {
 public:
  BarPrinter(const PrintContext& ctx, FailureScope& scope)
      : ctx_(ctx), reg_(ctx.reg), layout_(ctx.layout), score_(ctx.score), scope_(scope) {}

  void print() {
    const long long upper = score_.Bar_Table.upper();
    if (upper >= 2) step([&] { load_time_signature(layout_, score_.Bar_Table(time_bar(upper)).TimeSig); });
    layout_.Bar_Left_Room = 0;
    Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
    const bool even = reg_.Draw_Bar % 2 == 0;
    if (even && reg_.Draw_Stave == 0) step([&] { Notation_Draw_Bar_Number_Print(ctx_); });
    std::optional<long long> bar;
    step([&] { bar = std::min<long long>(score_.absolute_bar(reg_.Current_Page, reg_.Draw_Bar), upper); });
    if (even) {
      ctx_.draw.Draw_X = 687;
    } else {
      print_row_start(bar);
    }
    if (upper >= 2 && bar) print_changes(*bar, even);
    print_events();
    if (beams_) step([&] { Notation_Draw_Beam_Print(ctx_); });
    if (tuplets_) step([&] { Notation_Draw_Tup_Print(ctx_); });
    step([&] { Notation_Print_Lyrics(ctx_, scope_); });
  }

 private:
  template <typename Step>
  bool step(Step&& body) {
    return scope_.step(std::forward<Step>(body));
  }

  const BarInfo& record(long long bar) const { return score_.Bar_Table(bar); }

  // The bar record whose time spaces the events, counted by the rows a page has.
  long long time_bar(long long upper) const {
    const long long per_page = int_div(2LL * ctx_.draw.Stave_Pictures, score_.Staves_Per_System);
    return std::min(per_page * reg_.Current_Page + reg_.Draw_Bar, upper);
  }

  // The clef in force at the bar's very start (tick `tick` of beat 0) into Stave_Clef.
  void find_clef(int32_t tick) {
    const int16_t beat = reg_.Cursor_Beat;
    const int32_t kept_tick = reg_.Cursor_Tick;
    reg_.Cursor_Beat = 0;
    reg_.Cursor_Tick = tick;
    step([&] { Notation_Get_Clef(score_, reg_, reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar); });
    reg_.Cursor_Beat = beat;
    reg_.Cursor_Tick = kept_tick;
  }

  // The clef and the key at the start of every staff row.
  void print_row_start(const std::optional<long long>& bar) {
    ctx_.draw.Draw_X = 55;
    find_clef(0);
    reg_.Draw_Value = reg_.Stave_Clef[static_cast<std::size_t>(reg_.Draw_Stave)];
    reg_.Draw_Duration = 35;
    Notation_Draw_Clef_Print(ctx_);
    if (bar) {
      const long long b = *bar;
      step([&] { reg_.Draw_Value = record(b).Key; });
      step([&] { reg_.Key_Sig = record(b).Key; });
      // The naturals of a key that returns to none cancel the key before.
      step([&] {
        if (record(b).Key != record(b - 1).Key) reg_.Key_Sig = record(b - 1).Key;
      });
    }
    reg_.Draw_Duration = 12;
    Notation_Draw_Key_Print(ctx_);
  }

  // A key change in the second bar of a row, placed for the clef in force at that bar as the
  // notation window places it, and a time change in either bar.
  void print_changes(long long b, bool even) {
    step([&] {
      if (!even || b <= 1 || record(b).Key == record(b - 1).Key) return;
      find_clef(63);
      reg_.Draw_Value = record(b).Key;
      if (reg_.Draw_Value == 0) reg_.Key_Sig = record(b - 1).Key;
      reg_.Draw_Duration = 12;
      Notation_Draw_Key_Print(ctx_);
      reg_.Key_Sig = record(b).Key;
    });
    step([&] {
      if (record(b).TimeSig == record(b - 1).TimeSig) return;
      reg_.Draw_Value = record(b).TimeSig;
      Notation_Draw_Time_Print(ctx_);
    });
  }

  void print_events() {
    int count = 0;
    step([&] { count = score_.count(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar); });
    for (int slot = 1; slot <= count; ++slot) {
      reg_.Loop_Slot = static_cast<int16_t>(slot);
      // An event that cannot be read is not printed: never with the values of the one before.
      if (!step([&] {
            load_draw_registers(reg_, score_.event(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar, slot));
          }))
        continue;
      if ((reg_.Draw_Flags & EventFlags::Beamed) != 0) beams_ = true;
      if ((reg_.Draw_Kind & 0xDF) == EventKind::Tuplet)
        step([&] { tuplets_ = centre_tuplet_number(reg_) || tuplets_; });
      // The steps of earlier events may have measured another bar.
      Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
      draw_bar_event(ctx_, scope_, kProcedures, [&] { place_event(); });
    }
  }

  // The name of the event's pitch and its x, unrounded; a beat of 0 lies one beat before the
  // bar's first. The naming takes a negative value as 0; the event keeps its own for its marks.
  void place_event() {
    const int32_t value = reg_.Draw_Value;
    Notation_Midi_to_Note(ctx_, reg_.Current_Page, reg_.Draw_Bar);
    reg_.Draw_Value = value;
    step([&] { Notation_Beat_Width(layout_, layout_.Time_Sig_Num, layout_.Time_Sig_Den); });
    ctx_.draw.Tick_Width = 64 / (layout_.Beat_Width / 2);
    ctx_.draw.Event_X = layout_.Bar_Left + layout_.Bar_Left_Room + (reg_.Draw_Beat - 1) * layout_.Beat_Width +
                        reg_.Draw_Tick * layout_.Beat_Width / 64;
  }

  const PrintContext& ctx_;
  Registers& reg_;
  LayoutRegisters& layout_;
  ScoreTables& score_;
  FailureScope& scope_;
  bool beams_ = false;
  bool tuplets_ = false;
};

}  // namespace

void Notation_Place_Notes_Bar_Print(const PrintContext& ctx) {
  Registers& reg = ctx.reg;
  if (reg.Draw_Stave < 0 || reg.Draw_Stave >= ctx.score.Staves_Per_System ||
      reg.Draw_Stave >= static_cast<int>(reg.Stave_Clef.size()))
    return;
  // Two bars share a staff row, and the rows of one system follow each other stave by stave. A bar
  // beyond the sheet's rows is not printed.
  const long long line =
      static_cast<long long>(int_floor((reg.Draw_Bar - 1) / 2.0)) * ctx.score.Staves_Per_System +
      reg.Draw_Stave;
  if (line < 0 || line > ctx.draw.Stave_Pictures - 1) return;
  reg.Draw_Line = static_cast<int16_t>(line);
  FailureScope scope("Notation_Place_Notes_Bar_Print");
  BarPrinter(ctx, scope).print();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
