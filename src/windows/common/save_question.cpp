/*
 * Asks one Yes/No/Cancel question and turns the answer, with the result of the saves it starts,
 * into whether the calling command goes on. The entry points differ in what Yes saves and in
 * whether the question is put at all.
 */
#include "windows/common/save_question.h"

#include "braille/text/braille_music_file.h"
#include "scorefile/save_score_file.h"

namespace vellora {

namespace {

ui::MsgAnswer ask(const SaveQuestionContext& ctx) {
  return ctx.dialogs.message_box("Save Current Work?", ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question,
                                 ui::kAppTitle);
}

}  // namespace

bool ask_to_save_current_work(const SaveQuestionContext& ctx) {
  const ui::MsgAnswer answer = ask(ctx);
  if (answer == ui::MsgAnswer::Cancel) return false;
  // No goes on without saving, and the unsaved work is left to be replaced.
  if (answer != ui::MsgAnswer::Yes) return true;
  // Work that was not saved is not replaced: a cancelled or failed save ends the command.
  return Save_Score_File(ctx.score_file) && Save_Braille_File(ctx.braille_file);
}

bool ask_to_save_edited_braille(const SaveQuestionContext& ctx) {
  const ui::MsgAnswer answer = ask(ctx);
  if (answer == ui::MsgAnswer::Cancel) return false;
  return answer != ui::MsgAnswer::Yes || Save_Braille_File(ctx.braille_file);
}

bool ask_to_save_unsaved_work(const SaveQuestionContext& ctx, bool braille_edited) {
  // Edited braille alone is enough to ask, and Yes then runs the score's save too.
  if (!ctx.braille_file.reg.Score_Changed && !braille_edited) return true;
  return ask_to_save_current_work(ctx);
}

}  // namespace vellora
