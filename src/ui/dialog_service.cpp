/*
 * Builds two ready-made message boxes on top of the DialogService interface.
 */
#include "ui/dialog_service.h"

#include "base/failure_scope.h"

namespace vellora::ui {

void report_failures(DialogService& dialogs, FailureScope& scope) {
  if (!scope.pending()) return;
  // The text is read before clear, and the failure is cleared before the box opens, so it is no
  // longer pending while the box is up.
  const std::string text = scope.report_text();
  scope.clear();
  dialogs.message_box(text, MsgButtons::Ok, MsgIcon::Critical, kAppTitle);
}

void message_box_with_help(DialogService& dialogs, const std::string& text, MsgIcon icon,
                           const std::string& title, const std::function<void()>& open_help) {
  while (dialogs.message_box(text, MsgButtons::OkHelp, icon, title) == MsgAnswer::Help) open_help();
}

}  // namespace vellora::ui
