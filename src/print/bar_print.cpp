#include "print/bar_print.h"

#include "notation/bar_event_dispatch.h"
#include "notation/bar_walk.h"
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

namespace vellora {
namespace {

constexpr BarEventProcedures<PrintContext> kProcedures{
    .bar_line = Notation_Draw_Bar_Line_Print,
    .volta = Notation_Draw_Volta_Print,
    // Paper shows no highlight: a marker prints as it stands and is only read.
    .crescendo = [](const PrintContext& ctx, ScoreEvent& marker) { Notation_Draw_Cresc_Print(ctx, marker); },
    .decrescendo = [](const PrintContext& ctx, ScoreEvent& marker) { Notation_Draw_Dim_Print(ctx, marker); },
    .tie_slur = Notation_Draw_Slur_Print,
    .expression = Notation_Print_Expression,
    .fingering = Notation_Print_Fingering,
    .rehearsal_mark = Notation_Print_Rehearsal_Mark,
    .page_mark = Notation_Print_Page_Mark,
    .note = Notation_Place_Note_Print,
};

// The printed sheet: a bar goes to its staff row, and a key change in a row's second bar is placed
// for the clef in force at that bar, as the notation window places it. The sheet's tie procedure
// reads its event by its slot, and its bar lines and beams read the tick width.
class SheetSurface final : public BarSurface {
 public:
  explicit SheetSurface(const PrintContext& ctx) : ctx_(ctx) {}

  const char* walk_name() const override { return "Notation_Place_Notes_Bar_Print"; }
  bool has_row(long long line) const override { return line <= ctx_.draw.Stave_Pictures - 1; }
  long long rows_per_page() const override { return ctx_.draw.Stave_Pictures; }
  std::optional<int32_t> key_change_clef_tick() const override { return 63; }
  int32_t time_value(int32_t word) const override { return word; }
  bool numbers_before_measuring() const override { return true; }

  void draw_bar_number() override { Notation_Draw_Bar_Number_Print(ctx_); }
  void draw_clef() override { Notation_Draw_Clef_Print(ctx_); }
  void draw_key() override { Notation_Draw_Key_Print(ctx_); }
  void draw_time() override { Notation_Draw_Time_Print(ctx_); }
  void draw_event(ScoreEvent& event, FailureScope& scope, const std::function<void()>& place) override {
    draw_bar_event(ctx_, event, scope, kProcedures, place);
  }
  void draw_beams() override { Notation_Draw_Beam_Print(ctx_); }
  void draw_tuplets() override { Notation_Draw_Tup_Print(ctx_); }
  void draw_lyrics(FailureScope& scope) override { Notation_Print_Lyrics(ctx_, scope); }

  void event_slot(int slot) override { ctx_.reg.Loop_Slot = static_cast<int16_t>(slot); }
  void event_placed() override {
    const LayoutRegisters& layout = ctx_.layout;
    ctx_.draw.Tick_Width = 64 / (layout.Beat_Width / 2);
  }

 private:
  const PrintContext& ctx_;
};

}  // namespace

void Notation_Place_Notes_Bar_Print(const PrintContext& ctx) {
  SheetSurface surface(ctx);
  walk_bar(ctx, ctx.draw, surface);
}

}  // namespace vellora
