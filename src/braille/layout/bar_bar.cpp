#include "braille/layout/bar_bar.h"

#include "app/application.h"
#include "base/failure_scope.h"
#include "braille/layout/bar_bar_work.h"
#include "braille/layout/document_output.h"

namespace vellora {

void Bar_Bar(Application& app) {
  FailureScope scope("Bar_Bar");
  const int16_t saved_page = app.reg.Current_Page;
  if (scope.step([&] { BarBarWork(app).lay_out(); })) scope.step([&] { put_braille_document(app, true); });
  ui::report_failures(app.dialogs, scope);
  app.braille_music.Partial_First = 0;
  app.braille_music.Partial_Last = 0;
  app.reg.Current_Page = saved_page;
}

}  // namespace vellora
