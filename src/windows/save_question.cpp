/*
 * Turns the answer into go or stop: false comes only from Cancel, and true after Yes says nothing
 * about how the two saves went.
 */
#include "windows/save_question.h"

namespace vellora {

bool ask_to_save_current_work(const SaveQuestionContext& ctx) {
  const ui::MsgAnswer answer = ctx.dialogs.message_box("Save Current Work?", ui::MsgButtons::YesNoCancel,
                                                       ui::MsgIcon::Question, ui::kAppTitle);
  if (answer == ui::MsgAnswer::Cancel) return false;
  if (answer == ui::MsgAnswer::Yes) {
    ctx.Save_Score_File();
    ctx.Save_Braille_File();
  }
  return true;
}

}  // namespace vellora
