#include "ui/dialog_service.h"

#include "base/failure_scope.h"

namespace vellora::ui {

void report_failures(DialogService& dialogs, FailureScope& scope) {
  if (!scope.pending()) return;
  const std::string text = scope.report_text();
  scope.clear();
  dialogs.message_box(text, MsgButtons::Ok, MsgIcon::Critical, kAppTitle);
}

}  // namespace vellora::ui
