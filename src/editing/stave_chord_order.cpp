/*
 * Orders the chords of one stave through the whole score by moving the cursor registers over every
 * page and bar and trying each tick of each beat. Each bar's time signature is decoded into the
 * layout registers first, because the beat count is taken from them.
 */
#include "editing/stave_chord_order.h"

#include "base/failure_scope.h"
#include "base/rounding.h"
#include "editing/edit_context.h"
#include "rhythm/chord_ordering.h"
#include "score/bar_geometry.h"

namespace vellora {

void order_stave_chords(const EditContext& ctx, int16_t stave) {
  ScoreTables& score = ctx.score;
  Registers& reg = ctx.reg;
  // Leaves before any register is touched.
  if (stave < 0 || stave >= score.Staves_Per_System) return;
  // The loops below count in the cursor registers themselves, so the user's place is kept here and
  // put back at the end.
  const int16_t page = reg.Current_Page, bar = reg.Current_Bar, kept_stave = reg.Current_Stave;
  reg.Current_Stave = stave;
  skip_failure([&] {
    const int bars = score.Bars_Per_Page();
    const int16_t last_page = score.Last_Page;
    for (reg.Current_Page = 0; reg.Current_Page <= last_page; ++reg.Current_Page) {
      for (reg.Current_Bar = 1; reg.Current_Bar <= bars; ++reg.Current_Bar) {
        // A bar whose time cannot be counted in beats is passed over.
        skip_failure([&] {
          const int32_t time_sig =
              score.Bar_Table(score.absolute_bar(reg.Current_Page, reg.Current_Bar)).TimeSig;
          LayoutRegisters& layout = ctx.layout;
          // The low byte is the numerator and the rest the denominator: 1027 is 4 * 256 + 3, which
          // gives 3 and 4.
          layout.Time_Sig_Num = static_cast<int16_t>(time_sig & 255);
          layout.Time_Sig_Den = static_cast<int16_t>((time_sig - layout.Time_Sig_Num) / 256);
          // Common time and alla breve are codes of their own, so the split above is overwritten
          // for them.
          if (time_sig == CommonTime) layout.Time_Sig_Num = layout.Time_Sig_Den = 4;
          if (time_sig == AllaBreve) layout.Time_Sig_Num = layout.Time_Sig_Den = 2;
          const double beats = round_half_even(Notation_Beats_Per_Bar(layout));
          // Every chord keeps its notes' lengths: the direction changes only their order.
          for (int16_t beat = 1; beat <= beats; ++beat)
            for (int32_t tick = 0; tick <= 63; ++tick) order_chords_at(ctx, TimeInBar{beat, tick});
        });
      }
    }
  });
  reg.Current_Page = page;
  reg.Current_Bar = bar;
  reg.Current_Stave = kept_stave;
}

}  // namespace vellora
