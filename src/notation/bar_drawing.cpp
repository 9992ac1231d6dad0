#include "notation/bar_drawing.h"

#include <algorithm>
#include <optional>

#include "base/checked_int.h"
#include "base/failure_scope.h"
#include "base/rounding.h"
#include "notation/bar_event_dispatch.h"
#include "notation/bar_line_drawing.h"
#include "notation/beam_drawing.h"
#include "notation/hairpin_drawing.h"
#include "notation/lyric_drawing.h"
#include "notation/measure_number_drawing.h"
#include "notation/notation_context.h"
#include "notation/note_drawing.h"
#include "notation/signature_drawing.h"
#include "notation/slur_drawing.h"
#include "notation/text_drawing.h"
#include "notation/tuplet_drawing.h"
#include "notation/tuplet_number.h"
#include "score/bar_geometry.h"
#include "score/clef_in_force.h"
#include "score/draw_registers.h"
#include "score/pitch_spelling.h"

namespace vellora {
namespace {

constexpr BarEventProcedures<NotationContext> kProcedures{
    .bar_line = Notation_Draw_Bar_Line,
    .volta = Notation_Draw_Volta,
    .crescendo = Notation_Draw_Cresc,
    .decrescendo = Notation_Draw_Dim,
    .tie_slur = Notation_Draw_Slur,
    .expression = Notation_Draw_Expression,
    .fingering = Notation_Draw_Fingering,
    .rehearsal_mark = Notation_Draw_Rehearsal_Mark,
    .page_mark = Notation_Draw_Print_Mark,
    .note = Notation_Draw_Note,
};

class BarDrawing {
 public:
  BarDrawing(const NotationContext& ctx, FailureScope& scope)
      : ctx_(ctx), reg_(ctx.reg), layout_(ctx.layout), score_(ctx.score), scope_(scope) {}

  void draw() {
    const long long upper = score_.Bar_Table.upper();
    if (upper >= 2) step([&] { load_time_signature(layout_, score_.Bar_Table(time_bar(upper)).TimeSig); });
    layout_.Bar_Left_Room = 0;
    Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
    std::optional<long long> bar;
    step([&] { bar = std::min<long long>(score_.absolute_bar(reg_.Current_Page, reg_.Draw_Bar), upper); });
    const bool even = reg_.Draw_Bar % 2 == 0;
    if (even && reg_.Draw_Stave == 0) step([&] { Notation_Draw_Bar_Number(ctx_); });
    if (even) {
      ctx_.draw.Draw_X = 687;
    } else {
      draw_line_start(bar);
    }
    if (upper >= 2 && bar) draw_changes(*bar, even);
    draw_events();
    if (beams_) step([&] { Notation_Draw_Beam(ctx_); });
    if (tuplets_) step([&] { Notation_Draw_Tup(ctx_); });
    Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
    step([&] { Notation_Draw_Lyrics(ctx_, scope_); });
  }

 private:
  template <typename Step>
  bool step(Step&& body) {
    return scope_.step(std::forward<Step>(body));
  }

  const BarInfo& record(long long bar) const { return score_.Bar_Table(bar); }

  // The bar record that gives the time, counted by the pictures a page has.
  long long time_bar(long long upper) const {
    const long long per_page = int_div(2LL * ctx_.Picture1.count(), score_.Staves_Per_System);
    return std::min(per_page * reg_.Current_Page + reg_.Draw_Bar, upper);
  }

  // The clef in force at the bar's start and the key, at the start of every stave line.
  void draw_line_start(const std::optional<long long>& bar) {
    ctx_.draw.Draw_X = 55;
    const int16_t beat = reg_.Cursor_Beat;
    const int32_t tick = reg_.Cursor_Tick;
    reg_.Cursor_Beat = 0;
    reg_.Cursor_Tick = 0;
    step([&] { Notation_Get_Clef(score_, reg_, reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar); });
    reg_.Cursor_Beat = beat;
    reg_.Cursor_Tick = tick;
    reg_.Draw_Value = reg_.Stave_Clef[static_cast<std::size_t>(reg_.Draw_Stave)];
    reg_.Draw_Duration = 35;
    Notation_Draw_Clef(ctx_);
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
    Notation_Draw_Key(ctx_);
  }

  // A key change in the second bar of a line, and a time change in either.
  void draw_changes(long long b, bool even) {
    step([&] {
      if (!even || b <= 1 || record(b).Key == record(b - 1).Key) return;
      reg_.Draw_Value = record(b).Key;
      if (reg_.Draw_Value == 0) reg_.Key_Sig = record(b - 1).Key;
      reg_.Draw_Duration = 12;
      Notation_Draw_Key(ctx_);
      reg_.Key_Sig = record(b).Key;
    });
    step([&] {
      if (record(b).TimeSig == record(b - 1).TimeSig) return;
      reg_.Draw_Value = to_i16(static_cast<long long>(record(b).TimeSig));
      Notation_Draw_Time(ctx_);
    });
  }

  void draw_events() {
    int count = 0;
    step([&] { count = score_.count(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar); });
    for (int slot = 1; slot <= count; ++slot) {
      // An event that cannot be read is not drawn: never with the values of the one before.
      if (!step([&] {
            load_draw_registers(reg_, score_.event(reg_.Current_Page, reg_.Draw_Stave, reg_.Draw_Bar, slot));
          }))
        continue;
      if ((reg_.Draw_Flags & EventFlags::Beamed) != 0) beams_ = true;
      if ((reg_.Draw_Kind & 0xDF) == EventKind::Tuplet)
        step([&] { tuplets_ = centre_tuplet_number(reg_) || tuplets_; });
      // The operations of earlier events may have measured another bar.
      Notation_Get_BarOs(ctx_, reg_.Draw_Stave, reg_.Draw_Bar);
      draw_bar_event(ctx_, scope_, kProcedures, [&] { place_event(); });
    }
  }

  // The name of the event's pitch and its x, unrounded; a beat of 0 lies one beat before the
  // bar's first. The naming takes a negative value as 0; the event keeps its own for its drawing
  // (a print mark shows its number as it was entered).
  void place_event() {
    const int32_t value = reg_.Draw_Value;
    Notation_Midi_to_Note(ctx_, reg_.Current_Page, reg_.Draw_Bar);
    reg_.Draw_Value = value;
    step([&] { Notation_Beat_Width(layout_, layout_.Time_Sig_Num, layout_.Time_Sig_Den); });
    ctx_.draw.Event_X = layout_.Bar_Left + layout_.Bar_Left_Room + (reg_.Draw_Beat - 1) * layout_.Beat_Width +
                        reg_.Draw_Tick * layout_.Beat_Width / 64;
  }

  const NotationContext& ctx_;
  Registers& reg_;
  LayoutRegisters& layout_;
  ScoreTables& score_;
  FailureScope& scope_;
  bool beams_ = false;
  bool tuplets_ = false;
};

}  // namespace

void Notation_Place_Notes_Bar(const NotationContext& ctx) {
  Registers& reg = ctx.reg;
  // The picture that shows the bar; a bar without one, or of a stave the score does not have, is
  // not drawn.
  if (reg.Draw_Stave < 0 || reg.Draw_Stave >= ctx.score.Staves_Per_System ||
      reg.Draw_Stave >= static_cast<int>(reg.Stave_Clef.size()))
    return;
  const long long line =
      static_cast<long long>(int_floor((reg.Draw_Bar - 1) / 2.0)) * ctx.score.Staves_Per_System +
      reg.Draw_Stave;
  if (line < 0 || line > 32767 || !ctx.Picture1.loaded(static_cast<int>(line))) return;
  reg.Draw_Line = static_cast<int16_t>(line);
  FailureScope scope("Notation_Place_Notes_Bar");
  BarDrawing(ctx, scope).draw();
  ui::report_failures(ctx.dialogs, scope);
}

}  // namespace vellora
