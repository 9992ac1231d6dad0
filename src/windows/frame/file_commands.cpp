// The main frame's commands that keep the preferences, open the title page editor and rebuild the
// score.

#include "base/failure_scope.h"
#include "config/program_folder.h"
#include "editing/score_rebuild.h"
#include "windows/dialogs/title_page_window.h"
#include "windows/frame/main_frame.h"
#include "windows/settings/preferences_file.h"
#include "windows/settings/settings_dialog.h"

namespace vellora {

void MainFrame::Save_Pref_Click() {
  // A file that cannot be written is reported; the one on disk stays as it was.
  FailureScope scope("Save_Pref_Click");
  scope.step([&] { Defaults_Write_Config(ctx_.settings_dialog.preferences(), kPreferencesFile); });
  ui::report_failures(ctx_.file.dialogs, scope);
}

void MainFrame::Title_Page_Click() {
  ctx_.settings_dialog.preferences().title_page_window.show_for_braille_page();
}

void MainFrame::Rebuild_Score_Click() {
  FailureScope scope("Rebuild_All_Staves");
  const EditContext edit = ctx_.editing.edit();
  // The page shows the rebuilt score; a rebuild that failed is reported, not drawn.
  if (scope.step([&] { Rebuild_All_Staves(edit); })) edit.ports.redraw_page();
  ui::report_failures(ctx_.editing.dialogs, scope);
}

}  // namespace vellora
