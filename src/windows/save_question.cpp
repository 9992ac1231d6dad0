#include "windows/save_question.h"

#include "app/application.h"
#include "scorefile/save_score_file.h"

namespace vellora {

bool ask_to_save_current_work(Application& app) {
  const ui::MsgAnswer answer = app.dialogs.message_box("Save Current Work?", ui::MsgButtons::YesNoCancel,
                                                       ui::MsgIcon::Question, ui::kAppTitle);
  if (answer == ui::MsgAnswer::Cancel) return false;
  if (answer == ui::MsgAnswer::Yes) {
    Save_Score_File(app);
    app.requests.Save_Braille_File();
  }
  return true;
}

}  // namespace vellora
