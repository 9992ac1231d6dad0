/*
 * Lends the shared bar walk a surface made of stave pictures. walk_bar checks that the bar has a
 * loaded picture, sets Draw_Line to it and then calls the surface in drawing order; the surface
 * passes each call on to a Notation_Draw procedure. These find their bar and event in the
 * registers the walk has filled, so they depend on being called from within it.
 */
#include "notation/bar_drawing.h"

#include "base/checked_int.h"
#include "notation/bar_event_dispatch.h"
#include "notation/bar_line_drawing.h"
#include "notation/bar_walk.h"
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
#include "score/bar_geometry.h"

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

// The stave pictures of the notation window: a bar goes to the picture of its stave line, and a
// key change in a line's second bar keeps the clef the line started with.
class StavePictureSurface final : public BarSurface {
 public:
  explicit StavePictureSurface(const NotationContext& ctx) : ctx_(ctx) {}

  const char* walk_name() const override { return "Notation_Place_Notes_Bar"; }
  // Asked before Draw_Line is set; a false answer ends the walk with nothing drawn.
  bool has_row(long long line) const override { return ctx_.pictures.loaded(static_cast<int>(line)); }
  // The walk takes twice this, divided by the staves of a system, as the bars of a page: 8
  // pictures and 2 staves give 2 * 8 / 2 = 8 bars.
  long long rows_per_page() const override { return ctx_.pictures.count(); }
  std::optional<int32_t> key_change_clef_tick() const override { return std::nullopt; }
  // The time register the stave picture reads is 16 bits wide.
  int32_t time_value(int32_t word) const override { return to_i16(static_cast<long long>(word)); }
  // The number is drawn after Notation_Get_BarOs has measured the bar, not before.
  bool numbers_before_measuring() const override { return false; }

  void draw_bar_number() override { Notation_Draw_Bar_Number(ctx_); }
  void draw_clef() override { Notation_Draw_Clef(ctx_); }
  void draw_key() override { Notation_Draw_Key(ctx_); }
  void draw_time() override { Notation_Draw_Time(ctx_); }
  void draw_event(ScoreEvent& event, FailureScope& scope, const std::function<void()>& place) override {
    draw_bar_event(ctx_, event, scope, kProcedures, place);
  }
  void draw_beams() override { Notation_Draw_Beam(ctx_); }
  void draw_tuplets() override { Notation_Draw_Tup(ctx_); }
  void draw_lyrics(FailureScope& scope) override {
    // Measured again, since the events, beams and tuplets drawn before may have left another bar's
    // geometry in the layout.
    Notation_Get_BarOs(ctx_, ctx_.reg.Draw_Stave, ctx_.reg.Draw_Bar);
    Notation_Draw_Lyrics(ctx_, scope);
  }

 private:
  // Held by reference: the context must outlive the surface, which lives only for one walk.
  const NotationContext& ctx_;
};

}  // namespace

void Notation_Place_Notes_Bar(const NotationContext& ctx) {
  StavePictureSurface surface(ctx);
  walk_bar(ctx, ctx.draw, surface);
}

}  // namespace vellora
