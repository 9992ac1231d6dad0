#pragma once
// The question asked before work that is saved nowhere would be replaced or emptied, and the saves
// it runs when answered Yes.

#include "braille/text/braille_file_context.h"
#include "scorefile/score_file_context.h"
#include "ui/dialog_service.h"

namespace vellora {

// What the question works with: the message box, and the save commands of the score file and of
// the braille music file.
struct SaveQuestionContext {
  ui::DialogService& dialogs;
  ScoreFileContext score_file;
  BrailleFileContext braille_file;
};

// The question before work is replaced or emptied: "Save Current Work?" with Yes, No and Cancel.
// Yes runs the save commands of the score and then of the braille. Returns whether the command
// goes on: false for Cancel, and for Yes when either save was cancelled or failed (the braille is
// not offered when the score's save did not succeed).
bool ask_to_save_current_work(const SaveQuestionContext& ctx);

// The question before the braille window's text alone is replaced (a braille music file loaded):
// Yes runs only the braille's save command, for the score stays as it is. Returns whether the
// command goes on, as above.
bool ask_to_save_edited_braille(const SaveQuestionContext& ctx);

// The question, only when there is work to lose: the score has changes (Score_Changed), or the
// braille window holds edits saved nowhere (`braille_edited`). True at once when there is none.
bool ask_to_save_unsaved_work(const SaveQuestionContext& ctx, bool braille_edited);

}  // namespace vellora
