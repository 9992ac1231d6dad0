/*
 * Shows a refusal in a message box once, until a different or empty text arrives.
 */
#include "windows/common/refusal_notice.h"

namespace vellora {

void RefusalNotice::show(ui::DialogService& dialogs, const std::string& refusal) {
  if (refusal == shown_) return;
  // Stored before the box opens, so a call arriving meanwhile with the same text returns early.
  shown_ = refusal;
  if (!refusal.empty())
    dialogs.message_box(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, ui::kAppTitle);
}

}  // namespace vellora
