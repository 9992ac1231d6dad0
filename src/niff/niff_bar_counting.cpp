/*
 * Turns the running bar number NIFF_Bar into a page and bar of the score, and keeps Bar_Table and
 * NIFF_Bar_Lengths filled for it. Both tables change by copying each record from its predecessor,
 * so whatever holds at one bar carries forward. Only stave 0 drives the record updates made for
 * NIFF_Bar, since the records are shared by the staves.
 */
#include "niff/niff_bar_counting.h"

#include "base/checked_int.h"
#include "niff/niff_context.h"
#include "niff/niff_score_shape.h"

namespace vellora {

namespace {

template <typename T>
void grow_with_copies(Table<T, 1>& table, int32_t bound) {
  const int32_t old_upper = table.upper();
  if (bound <= old_upper) return;
  table.redim_preserve({bound});
  // The floor of 1 keeps j - 1 from falling below record 0.
  for (int32_t j = std::max(old_upper + 1, 1); j <= bound; ++j) table(j) = table(j - 1);
}

template <typename T>
void copy_later(Table<T, 1>& table, int32_t from) {
  // Ascending order matters: each step reads the record just overwritten, so the one at `from`
  // reaches the end.
  for (int32_t j = from + 1; j <= table.upper(); ++j) table(j) = table(j - 1);
}

}  // namespace

void niff_bar_position(const NiffContext& ctx) {
  Registers& reg = ctx.reg;
  const int bars = ctx.score.Bars_Per_Page();
  const int32_t bar = ctx.niff.NIFF_Bar;
  if (bar < 1) fail(kFailureSubscript, "NIFF bar before the first");
  reg.Current_Page = to_i16(static_cast<long long>((bar - 1) / bars));
  // With 4 bars per page, bar 4 gives page 0, bar 4, and bar 5 gives page 1, bar 1.
  reg.Current_Bar = to_i16(static_cast<long long>(bar) - static_cast<long long>(reg.Current_Page) * bars);
  if (reg.Current_Page > ctx.score.Last_Page) NIFFRead_Ensure_Page(ctx);
}

void niff_extend_bar_records(const NiffContext& ctx, int32_t bound) {
  // Records beyond the pages the score could hold are never needed. Bar `bound` lies on page
  // (bound - 1) / bars, counted from 0.
  if (bound < 1) fail(kFailureSubscript, "NIFF bar record before the first");
  // Checked before either table grows.
  check_niff_score_room(ctx, (bound - 1LL) / ctx.score.Bars_Per_Page() + 1, ctx.score.Max_Events_Per_Bar);
  grow_with_copies(ctx.score.Bar_Table, bound);
  grow_with_copies(ctx.niff.NIFF_Bar_Lengths, bound);
}

void niff_bar_table_growth(const NiffContext& ctx) {
  if (ctx.reg.Current_Stave != 0) return;
  const int32_t bar = ctx.niff.NIFF_Bar;
  if (bar > ctx.score.Bar_Table.upper()) {
    niff_extend_bar_records(ctx, bar);
  } else {
    copy_later(ctx.score.Bar_Table, bar);
  }
  // After the extension above, the lengths already reach this bar, so the copy below usually finds
  // nothing to do.
  if (bar > ctx.niff.NIFF_Bar_Lengths.upper())
    grow_with_copies(ctx.niff.NIFF_Bar_Lengths, bar);
  else
    copy_later(ctx.niff.NIFF_Bar_Lengths, bar);
}

void niff_copy_later_bar_records(const NiffContext& ctx) {
  if (ctx.reg.Current_Stave != 0) return;
  const int32_t bar = ctx.niff.NIFF_Bar;
  if (bar < ctx.score.Bar_Table.upper()) copy_later(ctx.score.Bar_Table, bar);
  if (bar < ctx.niff.NIFF_Bar_Lengths.upper()) copy_later(ctx.niff.NIFF_Bar_Lengths, bar);
}

}  // namespace vellora
