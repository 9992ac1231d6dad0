/*
 * Lays the document out, then puts it into the window only if that step succeeded.
 */
#include "braille/layout/bar_bar.h"

#include "base/failure_scope.h"
#include "braille/layout/bar_bar_work.h"
#include "braille/layout/braille_layout_context.h"
#include "braille/layout/document_output.h"

namespace vellora {

void Bar_Bar(const BrailleLayoutContext& ctx) {
  FailureScope scope("Bar_Bar");
  const int16_t saved_page = ctx.reg.Current_Page;
  if (scope.step([&] { BarBarWork(ctx).lay_out(); })) scope.step([&] { put_braille_document(ctx, true); });
  ui::report_failures(ctx.dialogs, scope);
  ctx.braille_music.Partial_First = 0;
  ctx.braille_music.Partial_Last = 0;
  // The layout walks this register through the score's pages, so the caller's page is restored.
  ctx.reg.Current_Page = saved_page;
}

}  // namespace vellora
